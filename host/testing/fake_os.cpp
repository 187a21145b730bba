// The test double of the operating-system services.
#include "host/testing/fake_os.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <unistd.h>

#include "host/form.h"

namespace host::testing {

FakeOs::FakeOs() : platform_(makePlatformOs()) {
    // mkdtemp overwrites the X's in place, so the template must be a writable array. On failure it
    // returns null and settingsDir stays empty, which the destructor checks before deleting.
    char tmpl[] = "/tmp/zkdemo-settings-XXXXXX";
    if (char* d = mkdtemp(tmpl)) settingsDir = d;
}

FakeOs::~FakeOs() {
    // The error_code overload reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ec;
    if (!settingsDir.empty()) std::filesystem::remove_all(settingsDir, ec);
}

bool FakeOs::GetCursorPos(POINTAPI& p) {
    p = cursor_;
    return true;
}

bool FakeOs::GetWindowRect(HWND hwnd, RECT& r) { return platform_->GetWindowRect(hwnd, r); }

bool FakeOs::SetWindowPos(HWND hwnd, HWND after, int32_t x, int32_t y, int32_t cx, int32_t cy, uint32_t flags) {
    setWindowPosCalls.push_back({hwnd, after, x, y, cx, cy, flags});
    // With forwarding off the call is still recorded and reported as a success.
    return forwardWindowCalls ? platform_->SetWindowPos(hwnd, after, x, y, cx, cy, flags) : true;
}

int32_t FakeOs::GetSystemMenu(HWND hwnd, bool revert) { return platform_->GetSystemMenu(hwnd, revert); }

bool FakeOs::RemoveMenu(int32_t menu, uint32_t position, uint32_t flags) {
    removeMenuCalls.push_back({menu, position, flags});
    return forwardWindowCalls ? platform_->RemoveMenu(menu, position, flags) : true;
}

OLE_COLOR FakeOs::GetSysColor(int32_t index) { return platform_->GetSysColor(index); }

void FakeOs::Sleep(uint32_t ms) {
    platform_->Sleep(0);   // what was drawn reaches the screen before the block, as it does there
    sleeps.push_back(ms);
    // The hook runs before the clock moves, so nowMs() inside it still gives the time the sleep
    // began, while sleeps already holds this call.
    if (whileAsleep) whileAsleep();
    now_ += ms;   // the clock moves on; ticks that fell due arrive at the next advance
}

double FakeOs::secondsSinceMidnight() { return double(now_) / 1000.0; }

int32_t FakeOs::startTimer(int32_t intervalMs, std::function<void()> tick) {
    // Ids start at 1, which leaves 0 free to mean "nothing due" in advance().
    int32_t id = nextTimer_++;
    timers_[id] = TimerEntry{intervalMs, now_ + intervalMs, std::move(tick)};
    return id;
}

void FakeOs::stopTimer(int32_t id) { timers_.erase(id); }

int FakeOs::activeTimers() const { return int(timers_.size()); }

// Fires one tick per pass, always the earliest due, and searches afresh because a handler may add
// or remove timers. A 100 ms timer started at 0 and advanced by 250 ticks at 100 and 200, then
// waits for 300 with the clock at 250.
void FakeOs::advance(int64_t ms) {
    int64_t target = now_ + ms;
    for (;;) {
        int32_t best = 0;
        int64_t due = 0;
        for (auto& [id, t] : timers_) {
            // The strict comparison gives a tie to the lowest id, since the map is walked in id
            // order.
            if (t.due <= target && (best == 0 || t.due < due)) {
                best = id;
                due = t.due;
            }
        }
        if (best == 0) break;
        // After a Sleep a tick can be due in the past; max keeps the clock from running backwards.
        now_ = std::max(now_, due);
        auto& t = timers_[best];
        // Rescheduled before the handler runs, as the entry may be gone afterwards. The step of at
        // least 1 ms lets the loop end for an interval of 0.
        t.due += std::max<int64_t>(1, t.interval);
        auto tick = t.tick;   // the handler may stop or restart this very timer
        tick();
    }
    // A handler that sleeps can already have carried the clock past the target.
    now_ = std::max(now_, target);
}

void FakeOs::runModal(Form& form) {
    // Holds a shared reference, so the form outlives a script that drops the last other one.
    auto keep = form.weak_from_this().lock();
    if (onModal) onModal(form);
    else form.Unload();
}

int32_t FakeOs::GetOpenFileNameA(OpenFileNameRecord& r) {
    // Copied before the script runs, so the log keeps the record without the script's answers.
    openCalls.push_back(r);
    return onOpenFile ? onOpenFile(r) : 0;
}

int32_t FakeOs::GetSaveFileNameA(OpenFileNameRecord& r) {
    saveCalls.push_back(r);
    return onSaveFile ? onSaveFile(r) : 0;
}

int16_t FakeOs::GetFileTitleA(const std::string& path, std::string& buffer, int16_t size) {
    std::string name = std::filesystem::path(path).filename().string();
    // The size counts the terminating NUL: "a.txt" fits in 6, while a size of 5 returns 6 and
    // leaves the buffer untouched.
    if (name.empty() || int(name.size()) + 1 > size) return int16_t(name.size() + 1);
    buffer = name + std::string(size_t(size) - name.size(), '\0');
    return 0;
}

int32_t FakeOs::ChooseColorA(ChooseColorRecord& r) { return onChooseColor ? onChooseColor(r) : 0; }
int32_t FakeOs::ChooseFontA(ChooseFontRecord& r) { return onChooseFont ? onChooseFont(r) : 0; }
int32_t FakeOs::PrintDlgA(PrintDlgRecord& r) { return onPrint ? onPrint(r) : 0; }
int32_t FakeOs::PageSetupDlgA(PageSetupRecord& r) { return onPageSetup ? onPageSetup(r) : 0; }

void FakeOs::showError(const std::string& title, const std::string& text) {
    errorsShown.push_back(title + ": " + text);
}

int32_t FakeOs::askQuestion(const std::string& title, const std::string& text, int32_t buttons) {
    questionsAsked.push_back(title + ": " + text);
    if (onQuestion) return onQuestion(text, buttons);
    return buttons == msgbox::YesNoCancel ? msgbox::Cancel : msgbox::No;
}

int32_t FakeOs::popupMenu(const std::vector<MenuEntry>& entries, int32_t, int32_t) {
    std::vector<std::string> captions;
    for (const MenuEntry& e : entries) captions.push_back(e.caption);
    menusShown.push_back(captions);
    if (!onPopupMenu) return -1;
    const int32_t chosen = onPopupMenu(entries);
    // Like the real menu: a separator or a disabled entry cannot be chosen.
    if (chosen < 0 || size_t(chosen) >= entries.size() || entries[size_t(chosen)].caption.empty() ||
        !entries[size_t(chosen)].enabled)
        return -1;
    return chosen;
}

FakeOsScope::FakeOsScope() {
    auto f = std::make_unique<FakeOs>();
    // The raw pointer is taken first because ownership moves into setOs on the next line.
    fake_ = f.get();
    previous_ = setOs(std::move(f));
}

FakeOsScope::~FakeOsScope() {
    // Forms still loaded by the test go first, while their services are still there.
    for (Form* f : loadedForms()) f->Unload();
    setOs(std::move(previous_));
}

}  // namespace host::testing
