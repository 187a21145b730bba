#pragma once
// What a person does on the form being designed, turned into changes of the document.
//
// Pointer, as a small state machine:
//   Idle --press on a handle of a selected control--> Sizing (that handle follows the pointer)
//   Idle --press on a control--> Pressed (a plain click selects it alone unless it is already
//        selected; Ctrl-click adds or removes it)
//   Pressed --moved 3 pixels or more--> Moving (every selected control follows the pointer)
//   Idle --press on the bare form--> Banding (nothing selected unless Ctrl is held; a
//        rubber band from the press to the pointer)
//   Banding --release--> Idle, the controls the band touches selected (added with Ctrl)
//   Moving/Sizing --release--> Idle, one step in the history
// Double-click on a control opens its property pages. A right-click selects the control
// under the pointer (unless it is selected already) and opens the context menu: Properties...,
// Delete, Bring to Front, Send to Back, Undo and Redo.
// Keys: arrows move the selection one pixel (Ctrl: one grid step), Shift+arrows size it;
// Tab and Shift+Tab cycle the selection through every control, so none is lost under
// another; Delete removes it; F4 opens the pages; F5 previews; Ctrl+S, Ctrl+Z, Ctrl+Y.

#include <functional>
#include <memory>

#include "designer/DesignDocument.h"
#include "host/design_input.h"

class DesignView {
public:
    static constexpr int kGridTwips = 120;

    explicit DesignView(DesignDocument& doc);
    // Draws the marks again (after the selection or the form changed).
    void refresh();

    std::function<void()> onPages, onPreview, onSave, onSaveAs;

private:
    enum class State { Idle, Pressed, Moving, Sizing, Banding };
    void handle(const host::DesignEvent& e);
    void key(const host::DesignEvent& e);
    void contextMenu(const host::DesignEvent& e);
    host::RECT band(int x, int y) const;
    // The handle of a selected control under the point: 0..7 clockwise from the top left,
    // -1 for none.
    int handleAt(int x, int y, host::Control*& owner) const;

    DesignDocument& doc_;
    std::unique_ptr<host::DesignInput> input_;
    State state_ = State::Idle;
    int startX_ = 0, startY_ = 0;
    int handle_ = -1;
    int bandX_ = 0, bandY_ = 0;   // the corner of the band that follows the pointer
};
