#pragma once
// What a person does on the form being designed, turned into changes of the document.
//
// Pointer, as a small state machine:
//   Idle --press on a handle of a selected control--> Sizing (that handle follows the pointer)
//   Idle --press on a control--> Pressed (a plain click selects it alone unless it is already
//        selected; Ctrl-click adds or removes it)
//   Pressed --moved 3 pixels or more--> Moving (every selected control follows the pointer)
//   Idle --press on the bare form--> Idle, nothing selected
//   Moving/Sizing --release--> Idle, one step in the history
// Double-click on a control opens its property pages.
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
    enum class State { Idle, Pressed, Moving, Sizing };
    void handle(const host::DesignEvent& e);
    void key(const host::DesignEvent& e);
    // The handle of a selected control under the point: 0..7 clockwise from the top left,
    // -1 for none.
    int handleAt(int x, int y, host::Control*& owner) const;

    DesignDocument& doc_;
    std::unique_ptr<host::DesignInput> input_;
    State state_ = State::Idle;
    int startX_ = 0, startY_ = 0;
    int handle_ = -1;
};
