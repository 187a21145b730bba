#pragma once
// The property-page frame: a dialog "<name> Properties" that shows the pages the selected
// control's class lists (host::propertyPagesOf), one tab each in that order, with OK, Cancel
// and Apply. Apply is enabled while a page is changed; Apply and OK apply every changed page
// in tab order, Cancel and the close box drop the changes. The frame is modeless: when the
// selection changes while it is open, a changed page is asked about first ("apply the
// changes?"), then every page is loaded from the new selection.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/children.h"
#include "host/form.h"
#include "host/property_page.h"

class PropertyFrame : public host::Form {
public:
    // A frame for the selection (the first control decides the pages); nullptr when its
    // class lists no pages.
    static std::shared_ptr<PropertyFrame> create(const std::vector<host::Control*>& selection);
    ~PropertyFrame() override;

    // Loads every page from another selection, asking first about a changed page.
    void setSelection(const std::vector<host::Control*>& selection);
    const std::vector<host::Control*>& selection() const { return selection_; }

    int pageCount() const { return int(pages_.size()); }
    host::PropertyPage& page(int i) const { return *pages_[size_t(i)]; }
    // The page shown now; selecting another tab shows that page.
    int currentPage() const;
    void showPage(int i);
    host::CommandButton& okButton() const { return *cmdOK_; }
    host::CommandButton& cancelButton() const { return *cmdCancel_; }
    host::CommandButton& applyButton() const { return *cmdApply_; }

    // Applies every changed page (what Apply does). Returns false when a page's apply failed.
    bool applyChanged();

    // Around every apply, so that a designer can record what changed (undo) and redraw.
    std::function<void(const std::vector<host::Control*>&)> beforeApply;
    std::function<void(const std::vector<host::Control*>&)> afterApply;

    void Form_KeyDown(int16_t& keyCode, int16_t shift) override;

private:
    PropertyFrame();
    void build(const std::vector<std::string>& pageNames);
    void loadPages();
    void updateApply();
    std::string captionFor() const;

    std::vector<host::Control*> selection_;
    std::string className_;
    std::vector<std::shared_ptr<host::PropertyPage>> pages_;
    std::vector<host::UserControlSite*> sites_;
    host::TabStrip* tabs_ = nullptr;
    host::CommandButton *cmdOK_ = nullptr, *cmdCancel_ = nullptr, *cmdApply_ = nullptr;
};
