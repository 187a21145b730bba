#pragma once
// One form file open in the designer: its form in design mode (UserMode false for every
// control on it), the selection, and the history of changes.
//
// Every change is one step of the history, kept as the form-file text before and after it
// (what saving would write). Undo and redo put the form back as a text says, by building
// its controls again; the selection is kept by control name. Saving writes the text of the
// form as it is; while the form is as it was read, saving writes the bytes that were read,
// so an untouched file comes back byte for byte even if it was not written by this program.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/control.h"
#include "host/form.h"
#include "host/os.h"

// The form being designed: a form without code of its own, whose closing the designer decides.
class DesignedForm : public host::Form {
public:
    using host::Form::Form;
    // Asked when the window is closed; false keeps it open.
    std::function<bool()> mayUnload;
    void Form_Unload(int16_t& cancel) override {
        if (mayUnload && !mayUnload()) cancel = 1;
    }
};

class DesignDocument {
public:
    // Opens path in design mode. Throws host::FormFileError (naming the file, control and key)
    // for a file that does not load; nothing is shown then.
    explicit DesignDocument(const std::string& path);
    ~DesignDocument();

    DesignedForm& form() const { return *form_; }
    const std::string& path() const { return path_; }
    // Whether the form differs from the file last read or saved.
    bool modified() const;

    // ---- Selection: controls placed on the form (not their constituent children) -----
    const std::vector<host::Control*>& selection() const { return selection_; }
    void select(host::Control* c, bool add = false);   // add: Ctrl-click toggles c
    void selectNone();
    // The next (or previous) control in creation order; the first when none is selected.
    void selectNext(bool backwards = false);
    // Controls the designer shows and selects, in creation order.
    std::vector<host::Control*> controls() const;
    // The topmost control at a point of the form's client area (pixels); nullptr for none.
    host::Control* controlAt(int x, int y) const;
    // Selects every control the rectangle (client pixels) touches, but not one placed on a
    // control that is touched too (the panel, not the panel and its buttons); add keeps the
    // selection there was.
    void selectTouching(const host::RECT& band, bool add);
    // Where the designer shows a control, in client pixels: where it shows, or a square of
    // 32 pixels (its icon) for one that shows nothing of its own or takes no room. An icon of
    // a control on the form that the file gives no place (it sits at the form's top left
    // corner) is shown where it covers no other control: the first such place, row by row
    // from the top left, or the corner when the form has none. Moving it gives it that place
    // first, and the file stores it from then on.
    host::RECT shownRect(host::Control& c) const;

    // ---- Changes ------------------------------------------------------------------------
    // Runs change on the form as one step of the history ("what" names it); nothing is
    // recorded when the form did not change. An error inside is passed on after the part
    // that happened has been recorded, so that it can be undone.
    void change(const std::string& what, const std::function<void()>& change);
    // Records what happened since the form's text was before (a change made elsewhere, such
    // as a property page's apply) as one step.
    void recordChange(const std::string& what, const std::string& before) {
        record(what, before);
        notify();
    }
    // Moves the selection by whole pixels (and resizes: dw, dh pixels) as one step.
    void moveSelection(int dx, int dy, int dw = 0, int dh = 0);
    // The same, without recording: a drag in progress. endDrag records the step.
    void beginDrag();
    void dragSelection(int dx, int dy, int dw, int dh);
    void endDrag();
    // Adds a control of a registered class inside container (the form when null), selected.
    host::Control& addControl(const std::string& className, host::Container* container);
    void deleteSelection();
    // Brings the selection to the front of its container's stacking (or sends it to the
    // back), as one step. The stacking is the order the form file holds the controls in.
    void restackSelection(bool toFront);

    bool canUndo() const { return undoAt_ > 0; }
    bool canRedo() const { return undoAt_ < history_.size(); }
    void undo();
    void redo();
    const std::string& lastStep() const;

    // ---- Saving ---------------------------------------------------------------------------
    // Writes the form to path (Save As when it is not the open file's path, which then
    // becomes the open file). Throws host::FormFileError; the old file stays whole.
    void save(const std::string& path);
    void save() { save(path_); }
    // The text saving would write now.
    std::string text() const;

    // After the form was rebuilt (undo, redo) or changed; the designer redraws its view.
    std::function<void()> onChanged;

private:
    struct Step {
        std::string what, before, after;
    };
    void rebuild(const std::string& text);
    void record(const std::string& what, const std::string& before);
    std::vector<std::string> selectedLabels() const;
    void reselect(const std::vector<std::string>& labels);
    void notify();
    // Whether the control is an icon without a place of its own (shownRect), and where every
    // such icon is shown now.
    bool unplaced(host::Control& c) const;
    std::vector<std::pair<host::Control*, host::RECT>> placesOfUnplaced() const;
    // Puts the selected icons without a place where they are shown.
    void placeSelectedIcons();

    std::string path_;
    std::shared_ptr<DesignedForm> form_;
    std::string readBytes_;     // the file as read (or last saved)
    std::string readText_;      // what saving wrote for it then
    std::vector<host::Control*> selection_;
    std::vector<Step> history_;
    size_t undoAt_ = 0;         // steps before this are done
    std::string dragBefore_;
    struct Start {
        host::Control* control;
        double l, t, w, h;
    };
    std::vector<Start> dragStart_;
};

// "name" or "name(index)".
std::string controlLabel(const host::Control& c);
