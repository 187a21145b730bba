#include "designer/PropertyFrame.h"

#include <algorithm>

#include "host/errors.h"
#include "host/os.h"

namespace {

constexpr float kMargin = 120, kTabHeight = 375, kButtonWidth = 1095, kButtonHeight = 375, kGap = 90;

std::string nameOf(const host::Control& c) {
    return c.Index() >= 0 ? c.Name() + "(" + std::to_string(c.Index()) + ")" : c.Name();
}

std::string classOf(const host::Control& c) { return c.typeName(); }

}  // namespace

PropertyFrame::PropertyFrame() : host::Form("frmPropertyPages") {}

PropertyFrame::~PropertyFrame() = default;

std::shared_ptr<PropertyFrame> PropertyFrame::create(const std::vector<host::Control*>& selection) {
    if (selection.empty()) return nullptr;
    const std::vector<std::string> names = host::propertyPagesOf(classOf(*selection.front()));
    if (names.empty()) return nullptr;
    std::shared_ptr<PropertyFrame> frame(new PropertyFrame());
    frame->selection_ = selection;
    frame->className_ = classOf(*selection.front());
    frame->build(names);
    frame->loadPages();
    // The control's own page (listed after the standard ones) is the one a person opens the
    // frame for; it is shown first.
    frame->showPage(frame->pageCount() - 1);
    return frame;
}

std::string PropertyFrame::captionFor() const { return nameOf(*selection_.front()) + " Properties"; }

void PropertyFrame::build(const std::vector<std::string>& pageNames) {
    setKeyPreview(true);
    float pageW = 0, pageH = 0;
    for (const std::string& n : pageNames) {
        auto p = host::createPropertyPage(n);
        if (!p) host::raiseError(host::err::InvalidProcedureCall, "No property page '" + n + "'");
        pageW = std::max(pageW, p->designWidth());
        pageH = std::max(pageH, p->designHeight());
        pages_.push_back(std::move(p));
    }
    const float width = kMargin * 2 + pageW;
    const float pageTop = kMargin + kTabHeight;
    const float buttonsTop = pageTop + pageH + kMargin;
    setClientSize(width, buttonsTop + kButtonHeight + kMargin);

    tabs_ = &add<host::TabStrip>("tabPages");
    tabs_->Move(kMargin, kMargin, pageW, kTabHeight);
    for (size_t i = 0; i < pages_.size(); ++i) {
        tabs_->AddTab(pages_[i]->Caption());
        auto& site = host::placePropertyPage(*this, pages_[i], "page" + std::to_string(i), nullptr, kMargin, pageTop,
                                             pageW, pageH);
        site.setVisible(false);
        sites_.push_back(&site);
        pages_[i]->onChangedChanged = [this](bool) { updateApply(); };
    }
    handle("tabPages", "Click", [this](host::Event&) { showPage(tabs_->SelectedIndex()); });

    float left = width - kMargin - 3 * kButtonWidth - 2 * kGap;
    auto button = [&](const char* name, const char* caption) {
        auto& b = add<host::CommandButton>(name);
        b.setCaption(caption);
        b.Move(left, buttonsTop, kButtonWidth, kButtonHeight);
        left += kButtonWidth + kGap;
        return &b;
    };
    cmdOK_ = button("cmdOK", "OK");
    cmdCancel_ = button("cmdCancel", "Cancel");
    cmdApply_ = button("cmdApply", "Apply");
    cmdOK_->setDefault(true);
    cmdCancel_->setCancel(true);
    handle("cmdOK", "Click", [this](host::Event&) {
        if (applyChanged()) Unload();
    });
    handle("cmdCancel", "Click", [this](host::Event&) { Unload(); });
    handle("cmdApply", "Click", [this](host::Event&) { applyChanged(); });

}

int PropertyFrame::currentPage() const { return tabs_->SelectedIndex(); }

void PropertyFrame::showPage(int i) {
    if (i < 0 || i >= int(pages_.size())) return;
    if (tabs_->SelectedIndex() != i) tabs_->setSelectedIndex(i);
    for (size_t k = 0; k < sites_.size(); ++k) sites_[k]->setVisible(int(k) == i);
    // Typing goes to the page's first text box, its text selected so that it is replaced.
    for (const auto& c : pages_[size_t(i)]->ownedControls()) {
        if (auto* text = dynamic_cast<host::TextBox*>(c.get())) {
            text->SetFocus();
            text->setSelStart(0);
            text->setSelLength(int32_t(text->Text().size()));
            break;
        }
    }
}

// Each page is loaded as an event handler: an error the page does not trap ends that page's
// load and is reported; the other pages still load. Filling a page is not a change.
void PropertyFrame::loadPages() {
    setCaption(captionFor());
    for (auto& p : pages_) {
        p->setSelectedControls(selection_);
        host::runHandler([&] { p->SelectionChanged(); });
        p->setChanged(false);
    }
    updateApply();
}

void PropertyFrame::setSelection(const std::vector<host::Control*>& selection) {
    if (selection.empty()) return;
    for (auto& p : pages_) {
        if (!p->Changed()) continue;
        const int32_t answer = host::os().askQuestion(
            Caption(), "Apply the changes made on the page '" + p->Caption() + "' to " + nameOf(*selection_.front()) + "?",
            host::msgbox::YesNo);
        if (answer == host::msgbox::Yes) applyChanged();
        break;
    }
    selection_ = selection;
    loadPages();
    showPage(currentPage());
}

// A page whose apply fails stays changed (the error is reported, as an untrapped error of an
// event handler is), so that the person can mend the value and apply again; OK then keeps the
// frame open rather than dropping what the page holds.
bool PropertyFrame::applyChanged() {
    std::vector<host::PropertyPage*> changed;
    for (auto& p : pages_)
        if (p->Changed()) changed.push_back(p.get());
    if (changed.empty()) return true;
    if (beforeApply) beforeApply(selection_);
    bool ok = true;
    for (host::PropertyPage* p : changed) {
        try {
            p->ApplyChanges();
            p->setChanged(false);
        } catch (const host::HostError& e) {
            host::reportUntrappedError(e);
            ok = false;
        }
    }
    if (afterApply) afterApply(selection_);
    updateApply();
    return ok;
}

void PropertyFrame::updateApply() {
    if (!cmdApply_) return;
    cmdApply_->setEnabled(std::any_of(pages_.begin(), pages_.end(), [](const auto& p) { return p->Changed(); }));
}

// Enter presses OK and Esc presses Cancel, except where a focused button takes the key itself.
void PropertyFrame::Form_KeyDown(int16_t& keyCode, int16_t) {
    if (keyCode != 13 && keyCode != 27) return;
    for (auto* b : {cmdOK_, cmdCancel_, cmdApply_})
        if (b && b->hasFocus()) return;
    const int16_t key = keyCode;
    keyCode = 0;
    (key == 13 ? cmdOK_ : cmdCancel_)->press();
}
