#pragma once
// Every operating-system service the controls use goes through this one interface. The
// default implementation works over the platform layer (Qt); tests install a double
// (host/testing/fake_os.h) that places the pointer, scripts dialog answers, drives a
// hand-advanced clock and points the settings store at a temporary folder.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "host/dialogs.h"
#include "host/variant.h"

namespace host {

class Form;
using HWND = int32_t;

struct POINTAPI { int32_t x = 0, y = 0; };
struct RECT { int32_t Left = 0, Top = 0, Right = 0, Bottom = 0; };

constexpr HWND HWND_TOPMOST = -1;
constexpr HWND HWND_NOTOPMOST = -2;
namespace swp {
constexpr uint32_t NoSize = 0x1, NoMove = 0x2, NoZOrder = 0x4, NoActivate = 0x10, ShowWindow = 0x40;
}
constexpr uint32_t MF_BYPOSITION = 0x400;
namespace msgbox {
constexpr int32_t YesNoCancel = 3, YesNo = 4;
constexpr int32_t Cancel = 2, Yes = 6, No = 7;
}

// One command of a pop-up menu; an empty caption is a separator line.
struct MenuEntry {
    std::string caption;       // "&" marks the access key
    bool enabled = true;
    std::string shortcut;      // shown at the right ("Del", "Ctrl+Z"); the menu does not bind it
};

class OsServices {
public:
    virtual ~OsServices();

    // ---- Pointer and windows (screen pixels) ----------------------------------------------
    virtual bool GetCursorPos(POINTAPI& p) = 0;
    // The window's outer rectangle; right and bottom are one past the last pixel.
    virtual bool GetWindowRect(HWND hwnd, RECT& r) = 0;
    // Topmost stacking (insertAfter HWND_TOPMOST / HWND_NOTOPMOST); move and size as flagged.
    virtual bool SetWindowPos(HWND hwnd, HWND insertAfter, int32_t x, int32_t y, int32_t cx,
                              int32_t cy, uint32_t flags) = 0;
    // The window menu of a form; 0 when the window has none.
    virtual int32_t GetSystemMenu(HWND hwnd, bool revert) = 0;
    // Removes an item of the window menu; position 6 by position is Close.
    virtual bool RemoveMenu(int32_t hMenu, uint32_t position, uint32_t flags) = 0;
    virtual OLE_COLOR GetSysColor(int32_t index) = 0;
    // Suspends the thread; no events are delivered meanwhile.
    virtual void Sleep(uint32_t ms) = 0;

    // ---- Clock and timers -------------------------------------------------------------------
    virtual int64_t nowMs() = 0;                  // milliseconds on the host clock
    virtual double secondsSinceMidnight() = 0;    // what Randomize seeds from
    // Starts a periodic timer; tick runs on the one thread every intervalMs. Returns an id.
    virtual int32_t startTimer(int32_t intervalMs, std::function<void()> tick) = 0;
    virtual void stopTimer(int32_t id) = 0;
    // Runs the modal loop of a form shown modally; returns once the form is unloaded or hidden.
    virtual void runModal(Form& form) = 0;

    // ---- Common dialogs (return 1 when the user confirmed, 0 otherwise) ----------------------
    virtual int32_t GetOpenFileNameA(OpenFileNameRecord& r) = 0;
    virtual int32_t GetSaveFileNameA(OpenFileNameRecord& r) = 0;
    // Writes the file name part of path into buffer (size characters); 0 on success.
    virtual int16_t GetFileTitleA(const std::string& path, std::string& buffer, int16_t size) = 0;
    virtual int32_t CommDlgExtendedError() = 0;
    virtual int32_t ChooseColorA(ChooseColorRecord& r) = 0;
    virtual int32_t ChooseFontA(ChooseFontRecord& r) = 0;
    virtual int32_t PrintDlgA(PrintDlgRecord& r) = 0;
    virtual int32_t PageSetupDlgA(PageSetupRecord& r) = 0;

    // ---- Messages and settings ----------------------------------------------------------------
    // Shows an error message to the person using the program (message box when a display is
    // there); the text also goes to standard error.
    virtual void showError(const std::string& title, const std::string& text) = 0;
    // Asks the person a question with the buttons msgbox::YesNo or msgbox::YesNoCancel and
    // returns the answer (msgbox::Yes, No or Cancel). Closing the box answers Cancel (or No
    // where there is no Cancel button).
    virtual int32_t askQuestion(const std::string& title, const std::string& text, int32_t buttons) = 0;
    // Shows a pop-up menu at a point of the screen (pixels) and waits for the choice: the
    // position of the entry chosen, or -1 when the menu was closed without one.
    virtual int32_t popupMenu(const std::vector<MenuEntry>& entries, int32_t screenX, int32_t screenY) = 0;
    // The folder of the per-user settings store.
    virtual std::string settingsFolder() = 0;
};

OsServices& os();
// Installs another implementation (tests); returns the previous one.
std::unique_ptr<OsServices> setOs(std::unique_ptr<OsServices> services);
std::unique_ptr<OsServices> makePlatformOs();

}  // namespace host
