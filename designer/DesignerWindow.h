#pragma once
// zkdesigner's own window, "zkdesigner - <file>": the toolbox (a list of the registered
// classes and Add), the property list, and buttons for what the keys also do (Pages F4,
// Preview F5, Undo Ctrl+Z, Redo Ctrl+Y, Save Ctrl+S, Save As Ctrl+Shift+S). The form being
// designed is a window of its own beside it. Closing either window with unsaved changes
// asks first; closing ends the program.

#include <memory>
#include <string>

#include "designer/DesignDocument.h"
#include "designer/DesignView.h"
#include "designer/PropertyFrame.h"
#include "designer/PropertyList.h"
#include "host/form.h"

class DesignerWindow : public host::Form {
public:
    // Opens path; throws host::FormFileError for a file that does not load.
    static std::shared_ptr<DesignerWindow> open(const std::string& path);
    ~DesignerWindow() override;

    DesignDocument& document() const { return *doc_; }
    PropertyList& properties() const { return *list_; }
    // The open page frame, or nullptr.
    PropertyFrame* pages() const { return frame_.get(); }
    host::Form* preview() const { return preview_.get(); }

    // What the keys and buttons do.
    void showPages();
    void showPreview();
    bool save();      // false when the file could not be written (reported)
    bool saveAs();
    // Asks about unsaved changes; false when the person chose to stay.
    bool mayClose();
    // Shows both windows.
    void showAll();

    void Form_KeyDown(int16_t& keyCode, int16_t shift) override;
    void Form_Unload(int16_t& cancel) override;

private:
    DesignerWindow();
    void build();
    void changed();
    void closeAll();

    std::unique_ptr<DesignDocument> doc_;
    std::unique_ptr<DesignView> view_;
    std::unique_ptr<PropertyList> list_;
    std::shared_ptr<PropertyFrame> frame_;
    std::shared_ptr<host::Form> preview_;
    std::string frameClass_;
    bool closing_ = false;
};
