#pragma once
// A test double for the operating-system services: a hand-driven clock, a placed pointer,
// scripted dialog answers, recorded window calls and error reports, and the settings store
// in a temporary folder. Window rectangles, system colours and the like come from the
// platform layer (offscreen in tests).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "host/os.h"

namespace host::testing {

class FakeOs : public OsServices {
public:
    FakeOs();
    ~FakeOs() override;

    // ---- Pointer ----------------------------------------------------------------------------
    void setCursorPos(int32_t x, int32_t y) { cursor_ = {x, y}; }
    POINTAPI cursor() const { return cursor_; }

    // ---- Clock ------------------------------------------------------------------------------
    // Advances the clock by ms, delivering every timer tick that falls due, in time order.
    void advance(int64_t ms);
    // Every Sleep call, in order. What was drawn is shown first, as on the platform; then the
    // clock moves on, with no ticks.
    std::vector<uint32_t> sleeps;
    // Called inside every Sleep once what was drawn is shown: a look at the blocked moment.
    std::function<void()> whileAsleep;
    int activeTimers() const;

    // ---- Modal forms --------------------------------------------------------------------------
    // Called when a form is shown modally; should end by unloading or hiding it. Without a
    // script the modal form is unloaded at once.
    std::function<void(Form&)> onModal;

    // ---- Dialogs -----------------------------------------------------------------------------
    // Each script gets the record as the control filled it and answers as the dialog would
    // (fill the outputs and return 1, or return 0 for cancel). Without a script: cancel.
    std::function<int32_t(OpenFileNameRecord&)> onOpenFile, onSaveFile;
    std::function<int32_t(ChooseColorRecord&)> onChooseColor;
    std::function<int32_t(ChooseFontRecord&)> onChooseFont;
    std::function<int32_t(PrintDlgRecord&)> onPrint;
    std::function<int32_t(PageSetupRecord&)> onPageSetup;
    int32_t extendedError = 0;        // what CommDlgExtendedError answers
    std::vector<OpenFileNameRecord> openCalls, saveCalls;   // records as received

    // ---- Window calls --------------------------------------------------------------------------
    struct SetWindowPosCall { HWND hwnd; HWND insertAfter; int32_t x, y, cx, cy; uint32_t flags; };
    std::vector<SetWindowPosCall> setWindowPosCalls;
    struct RemoveMenuCall { int32_t menu; uint32_t position; uint32_t flags; };
    std::vector<RemoveMenuCall> removeMenuCalls;
    // Pass window calls on to the platform layer as well (default true).
    bool forwardWindowCalls = true;

    // ---- Errors -------------------------------------------------------------------------------
    std::vector<std::string> errorsShown;   // "title: text" of every showError
    // Answers askQuestion (given the text and the buttons); without a script the answer is
    // Cancel, or No where there is no Cancel button. Every question asked is recorded.
    std::function<int32_t(const std::string& text, int32_t buttons)> onQuestion;
    std::vector<std::string> questionsAsked;
    // Chooses from popupMenu (given its entries); without a script the menu closes with no
    // choice. The captions of every menu shown are recorded.
    std::function<int32_t(const std::vector<MenuEntry>& entries)> onPopupMenu;
    std::vector<std::vector<std::string>> menusShown;

    // ---- Settings -----------------------------------------------------------------------------
    std::string settingsDir;                // a fresh temporary folder per FakeOs

    // OsServices
    bool GetCursorPos(POINTAPI& p) override;
    bool GetWindowRect(HWND hwnd, RECT& r) override;
    bool SetWindowPos(HWND hwnd, HWND insertAfter, int32_t x, int32_t y, int32_t cx, int32_t cy,
                      uint32_t flags) override;
    int32_t GetSystemMenu(HWND hwnd, bool revert) override;
    bool RemoveMenu(int32_t hMenu, uint32_t position, uint32_t flags) override;
    OLE_COLOR GetSysColor(int32_t index) override;
    void Sleep(uint32_t ms) override;
    int64_t nowMs() override { return now_; }
    double secondsSinceMidnight() override;
    int32_t startTimer(int32_t intervalMs, std::function<void()> tick) override;
    void stopTimer(int32_t id) override;
    void runModal(Form& form) override;
    int32_t GetOpenFileNameA(OpenFileNameRecord& r) override;
    int32_t GetSaveFileNameA(OpenFileNameRecord& r) override;
    int16_t GetFileTitleA(const std::string& path, std::string& buffer, int16_t size) override;
    int32_t CommDlgExtendedError() override { return extendedError; }
    int32_t ChooseColorA(ChooseColorRecord& r) override;
    int32_t ChooseFontA(ChooseFontRecord& r) override;
    int32_t PrintDlgA(PrintDlgRecord& r) override;
    int32_t PageSetupDlgA(PageSetupRecord& r) override;
    void showError(const std::string& title, const std::string& text) override;
    int32_t askQuestion(const std::string& title, const std::string& text, int32_t buttons) override;
    int32_t popupMenu(const std::vector<MenuEntry>& entries, int32_t screenX, int32_t screenY) override;
    std::string settingsFolder() override { return settingsDir; }

private:
    struct TimerEntry { int32_t interval; int64_t due; std::function<void()> tick; bool running = false; };
    std::map<int32_t, TimerEntry> timers_;
    int32_t nextTimer_ = 1;
    int64_t now_ = 0;
    POINTAPI cursor_;
    std::unique_ptr<OsServices> platform_;
};

// Installs a FakeOs for the lifetime of this object and restores the previous services.
class FakeOsScope {
public:
    FakeOsScope();
    ~FakeOsScope();
    FakeOs& os() { return *fake_; }
    FakeOs* operator->() { return fake_; }
private:
    FakeOs* fake_;
    std::unique_ptr<OsServices> previous_;
};

}  // namespace host::testing
