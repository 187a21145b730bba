/*
 * Runs the designer's own window, with its toolbox, property list and buttons, beside the form
 * being designed. open loads the document and then builds the controls; showAll puts both windows
 * on screen. Buttons, shortcuts and the view's callbacks work on one shared document, which
 * reports back through onChanged to changed, where the caption, marks, list, Undo and Redo buttons
 * and an open page frame are brought up to date. Closing either window closes both, and closing_
 * keeps the second from asking again.
 */
#include "designer/DesignerWindow.h"

#include <filesystem>

#include "host/errors.h"
#include "host/form_file.h"
#include "host/globals.h"
#include "host/os.h"
#include "host/user_control.h"

namespace {

constexpr float kWidth = 4800, kMargin = 90, kRow = 375, kButton = 1485;

std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

DesignerWindow::DesignerWindow() : host::Form("frmDesigner") {}

DesignerWindow::~DesignerWindow() = default;

std::shared_ptr<DesignerWindow> DesignerWindow::open(const std::string& path) {
    std::shared_ptr<DesignerWindow> w(new DesignerWindow());
    // The document comes first, as build reads it throughout; if the file does not load, the
    // exception leaves here and the caller gets no window.
    w->doc_ = std::make_unique<DesignDocument>(path);
    w->build();
    return w;
}

void DesignerWindow::build() {
    setKeyPreview(true);
    setClientSize(kWidth, 7200);
    setCaption("zkdesigner - " + fileName(doc_->path()));

    auto& toolbox = add<host::ComboBox>("cboToolbox");
    toolbox.setStyle(2);
    for (const std::string& n : host::controlClassNames()) toolbox.AddItem(n);
    if (toolbox.ListCount() > 0) toolbox.setListIndex(0);
    toolbox.Move(kMargin, kMargin, kWidth - 3 * kMargin - 1095, 315);
    // This local hides the member template add from here on, hence this->add below.
    auto& add = this->add<host::CommandButton>("cmdAdd");
    add.setCaption("Add");
    add.Move(kWidth - kMargin - 1095, kMargin, 1095, kRow);

    const float buttonsTop = 7200 - kMargin - 2 * kRow - kMargin;
    // The list starts at 555 and is 5625 high, so it ends at 6180, one margin above the buttons at
    // 6270.
    list_ = std::make_unique<PropertyList>(*this, *doc_, kMargin, kMargin * 2 + kRow, kWidth - 2 * kMargin,
                                           buttonsTop - kMargin * 3 - kRow);
    const char* names[6][2] = {{"cmdPages", "Pages (F4)"}, {"cmdPreview", "Preview (F5)"}, {"cmdUndo", "Undo"},
                               {"cmdRedo", "Redo"}, {"cmdSave", "Save"}, {"cmdSaveAs", "Save As..."}};
    for (int i = 0; i < 6; ++i) {
        auto& b = this->add<host::CommandButton>(names[i][0]);
        b.setCaption(names[i][1]);
        // Three to a row: cmdSave, i = 4, lands in column 1 of row 1, at 1665, 6735.
        b.Move(kMargin + float(i % 3) * (kButton + kMargin), buttonsTop + float(i / 3) * (kRow + kMargin), kButton, kRow);
    }
    handle("cmdAdd", "Click", [this](host::Event&) {
        const std::string cls = ctl<host::ComboBox>("cboToolbox").Text();
        if (cls.empty()) return;
        // Inside the selected control when it holds controls (a panel), else on the form.
        host::Container* into = nullptr;
        // Only the first selected control is considered; if it holds no controls, into stays null,
        // which addControl takes as the form.
        if (!doc_->selection().empty())
            if (auto* site = dynamic_cast<host::UserControlSite*>(doc_->selection().front()))
                if (site->control().ControlContainer()) into = &site->control();
        host::runHandler([&] { doc_->addControl(cls, into); });
    });
    handle("cmdPages", "Click", [this](host::Event&) { showPages(); });
    handle("cmdPreview", "Click", [this](host::Event&) { showPreview(); });
    handle("cmdUndo", "Click", [this](host::Event&) { doc_->undo(); });
    handle("cmdRedo", "Click", [this](host::Event&) { doc_->redo(); });
    handle("cmdSave", "Click", [this](host::Event&) { save(); });
    handle("cmdSaveAs", "Click", [this](host::Event&) { saveAs(); });

    view_ = std::make_unique<DesignView>(*doc_);
    view_->onPages = [this] { showPages(); };
    view_->onPreview = [this] { showPreview(); };
    view_->onSave = [this] { save(); };
    view_->onSaveAs = [this] { saveAs(); };
    doc_->onChanged = [this] { changed(); };
    // Runs when the designed form is closed. If this window is closing already, it agrees at once;
    // otherwise it asks, and sets closing_ before Unload so that Form_Unload returns without a
    // second question.
    doc_->form().mayUnload = [this] {
        if (closing_) return true;
        if (!mayClose()) return false;
        closing_ = true;
        closeAll();
        Unload();
        return true;
    };
    changed();
}

void DesignerWindow::showAll() {
    // The designed form at the top left, the designer beside it, not over it.
    doc_->form().Move(600, 900);
    doc_->form().Show();
    Move(600 + doc_->form().Width() + 300, 900);
    Show();
    view_->refresh();
}

void DesignerWindow::changed() {
    if (closing_) return;
    setCaption("zkdesigner - " + fileName(doc_->path()) + (doc_->modified() ? " *" : ""));
    if (view_) view_->refresh();
    if (list_) list_->refresh();
    ctl<host::CommandButton>("cmdUndo").setEnabled(doc_->canUndo());
    ctl<host::CommandButton>("cmdRedo").setEnabled(doc_->canRedo());
    // An open page frame follows the selection (asking about a changed page first).
    if (frame_ && frame_->loaded()) {
        // With nothing selected the frame stays as it was. Other controls of the same class can
        // take over the open frame; since it was made for one class, a different class closes it.
        const auto& sel = doc_->selection();
        if (sel.empty() || sel == frame_->selection()) return;
        if (sel.front()->typeName() == frameClass_) frame_->setSelection(sel);
        else frame_->Unload();
    }
}

void DesignerWindow::showPages() {
    const auto sel = doc_->selection();
    if (sel.empty()) return;
    if (frame_ && frame_->loaded()) frame_->Unload();
    frame_ = PropertyFrame::create(sel);
    if (!frame_) return;
    frameClass_ = sel.front()->typeName();
    // A page's apply is one step of the history.
    auto before = std::make_shared<std::string>();
    // Both callbacks hold the same string: the first stores the form's text ahead of the apply,
    // the second hands it to recordChange as the state to undo to.
    frame_->beforeApply = [this, before](const std::vector<host::Control*>&) { *before = doc_->text(); };
    frame_->afterApply = [this, before](const std::vector<host::Control*>&) { doc_->recordChange("Property pages", *before); };
    frame_->Show();
}

void DesignerWindow::showPreview() {
    if (preview_ && preview_->loaded()) preview_->Unload();
    try {
        // The preview is a separate form built from the text saving would write, so it includes
        // unsaved changes and leaves the designed form alone.
        const std::string text = doc_->text();
        preview_ = std::make_shared<host::Form>(doc_->form().Name());
        host::loadFormFileText(*preview_, text, doc_->path());
        preview_->Show();
    } catch (const std::exception& e) {
        host::os().showError("zkdesigner", e.what());
    }
}

bool DesignerWindow::save() {
    try {
        doc_->save();
    } catch (const std::exception& e) {
        host::os().showError("zkdesigner", e.what());
        // mayClose passes this result on, so a failed save keeps the windows open.
        return false;
    }
    changed();
    return true;
}

bool DesignerWindow::saveAs() {
    host::OpenFileNameRecord r;
    r.lpstrFilter = std::string("Form files (*.json)\0*.json\0All files\0*.*\0\0", 46);
    r.nFilterIndex = 1;
    r.lpstrFile = doc_->path() + std::string(size_t(r.nMaxFile) - doc_->path().size(), '\0');
    r.lpstrTitle = "Save Form As";
    r.lpstrDefExt = "json";
    r.Flags = host::ofn::OverwritePrompt | host::ofn::HideReadOnly;
    if (!host::os().GetSaveFileNameA(r)) return false;
    // The chosen path ends at the first NUL in the buffer; without one the whole string is taken.
    const std::string path = r.lpstrFile.substr(0, r.lpstrFile.find('\0'));
    try {
        doc_->save(path);
    } catch (const std::exception& e) {
        host::os().showError("zkdesigner", e.what());
        return false;
    }
    changed();
    return true;
}

bool DesignerWindow::mayClose() {
    if (!doc_->modified()) return true;
    const int32_t answer = host::os().askQuestion(
        "zkdesigner", "Save the changes to " + fileName(doc_->path()) + "?", host::msgbox::YesNoCancel);
    // Cancel keeps everything open, Yes depends on the save succeeding, and No closes without
    // saving.
    if (answer == host::msgbox::Cancel) return false;
    if (answer == host::msgbox::Yes) return save();
    return true;
}

void DesignerWindow::closeAll() {
    if (frame_ && frame_->loaded()) frame_->Unload();
    if (preview_ && preview_->loaded()) preview_->Unload();
}

void DesignerWindow::Form_Unload(int16_t& cancel) {
    if (closing_) return;
    if (!mayClose()) {
        cancel = 1;
        return;
    }
    // Set before anything is unloaded: from here changed does nothing, and the form's mayUnload
    // agrees without asking.
    closing_ = true;
    closeAll();
    if (doc_->form().loaded()) doc_->form().Unload();
}

void DesignerWindow::Form_KeyDown(int16_t& keyCode, int16_t shift) {
    const bool ctrl = shift & host::shiftstate::Ctrl;
    if (keyCode == 115) showPages();
    else if (keyCode == 116) showPreview();
    else if (ctrl && keyCode == 'S') (shift & host::shiftstate::Shift) ? saveAs() : save();
    else if (ctrl && keyCode == 'Z') doc_->undo();
    else if (ctrl && keyCode == 'Y') doc_->redo();
    else return;
    // A zero key code marks the key as used, so the control with the focus does not act on it too.
    keyCode = 0;
}
