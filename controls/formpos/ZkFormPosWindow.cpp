// ZkFormPos: what it does to its form on Load, Resize and Unload, and the saved settings.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "controls/formpos/ZkFormPos.h"
#include "host/errors.h"
#include "host/globals.h"
#include "host/monitors.h"
#include "host/variant.h"

namespace {

// A restored window must show at least this much of itself (pixels, both ways) on some
// monitor; otherwise it is taken to belong to a monitor that is gone.
constexpr double kMinVisiblePixels = 50;

class SavedPosition {
public:
    explicit SavedPosition(const host::Form& form) : section_(form.Name()) {}

    // The saved number under key; nothing when the key is absent, or when its text is not a
    // number, which is said on standard error (the other keys are still restored).
    std::optional<double> number(const char* key) const {
        const auto text = host::GetSettingIfPresent(host::App::Title(), section_, key);
        if (!text) return std::nullopt;
        double value = 0;
        if (!host::textToNumber(*text, value) || !std::isfinite(value)) {
            warn(key, *text, "is not a number");
            return std::nullopt;
        }
        // Beyond a single's range the form could not even be handed the value.
        if (std::fabs(value) > double(std::numeric_limits<float>::max())) {
            warn(key, *text, "is out of range");
            return std::nullopt;
        }
        return value;
    }

    // Assigns the saved value of key through set, or fallback when there is none. A saved
    // value the form refuses (a window state of 7) is reported and replaced by the fallback.
    void restore(const char* key, double fallback, const std::function<void(double)>& set) const {
        const auto saved = number(key);
        if (!saved) return set(fallback);
        try {
            set(*saved);
        } catch (const host::HostError& e) {
            warn(key, host::numberToText(*saved), std::string("is refused (") + e.what() + ")");
            set(fallback);
        }
    }

    void save(const char* key, const std::string& text) const {
        host::SaveSetting(host::App::Title(), section_, key, text);
    }

private:
    void warn(const char* key, const std::string& text, const std::string& what) const {
        const std::string line = host::App::Title() + ": the saved value \"" + text + "\" of " + key +
                                 " in section " + section_ + " " + what + "; the default is used instead";
        std::fprintf(stderr, "%s\n", line.c_str());
    }

    std::string section_;
};

float twipsPerPixelX() { return host::Screen::TwipsPerPixelX(); }
float twipsPerPixelY() { return host::Screen::TwipsPerPixelY(); }

// Whether enough of the form's outer rectangle lies on one of the monitors. A window smaller
// than the threshold only has to be wholly on one.
bool visibleOnSomeMonitor(const host::Form& form) {
    const auto monitors = host::monitorRects();
    if (monitors.empty()) return true;
    const double left = form.Left() / twipsPerPixelX(), top = form.Top() / twipsPerPixelY();
    const double right = left + form.Width() / twipsPerPixelX(), bottom = top + form.Height() / twipsPerPixelY();
    const double needX = std::min(kMinVisiblePixels, right - left);
    const double needY = std::min(kMinVisiblePixels, bottom - top);
    return std::any_of(monitors.begin(), monitors.end(), [&](const host::RECT& m) {
        const double shownX = std::min(right, double(m.Right)) - std::max(left, double(m.Left));
        const double shownY = std::min(bottom, double(m.Bottom)) - std::max(top, double(m.Top));
        return shownX >= needX && shownY >= needY;
    });
}

void centerOnPrimaryMonitor(host::Form& form) {
    const auto monitors = host::monitorRects();
    if (monitors.empty()) return;
    const host::RECT& primary = monitors.front();
    const float width = float(primary.Right - primary.Left) * twipsPerPixelX();
    const float height = float(primary.Bottom - primary.Top) * twipsPerPixelY();
    form.Move(float(primary.Left) * twipsPerPixelX() + (width - form.Width()) / 2,
              float(primary.Top) * twipsPerPixelY() + (height - form.Height()) / 2);
}

}  // namespace

void ZkFormPos::formLoad() {
    if (!m_ParentForm) return;
    host::Form& form = *m_ParentForm;
    if (m_RememberFormPosition) RestoreWindow(form);
    if (m_CenterForm && form.WindowState() == host::windowstate::Normal) CenterOnScreen(form);
}

// The window state first; size and position only for a normal window, the size before the
// position so that the centring defaults use the restored size.
void ZkFormPos::RestoreWindow(host::Form& form) {
    const SavedPosition saved(form);
    saved.restore("WindowState", host::windowstate::Normal,
                  [&](double v) { form.setWindowState(host::toInt16(v)); });
    if (form.WindowState() != host::windowstate::Normal) return;
    saved.restore("Width", form.Width(), [&](double v) { form.setWidth(float(v)); });
    saved.restore("Height", form.Height(), [&](double v) { form.setHeight(float(v)); });
    saved.restore("Left", (host::Screen::Width() - form.Width()) / 2, [&](double v) { form.setLeft(float(v)); });
    saved.restore("Top", (host::Screen::Height() - form.Height()) / 2, [&](double v) { form.setTop(float(v)); });
    if (!visibleOnSomeMonitor(form)) centerOnPrimaryMonitor(form);
}

// Centring keeps the size, restored or not.
void ZkFormPos::CenterOnScreen(host::Form& form) {
    form.Move((host::Screen::Width() - form.Width()) / 2, (host::Screen::Height() - form.Height()) / 2);
}

// A maximised form is held to the minimum like a normal one; a minimised one is left alone.
void ZkFormPos::formResize() {
    if (!m_ParentForm) return;
    host::Form& form = *m_ParentForm;
    if (form.WindowState() == host::windowstate::Minimized) return;
    if (form.Width() < float(m_MinWidth)) form.setWidth(float(m_MinWidth));
    if (form.Height() < float(m_MinHeight)) form.setHeight(float(m_MinHeight));
}

// The window state is saved whatever RememberFormPosition says; the rectangle only from a
// normal window, so that closing minimised or maximised keeps the last normal one.
void ZkFormPos::formUnload(int16_t& /*cancel*/) {
    if (!m_ParentForm) return;
    const host::Form& form = *m_ParentForm;
    const SavedPosition saved(form);
    const int16_t state = form.WindowState();
    saved.save("WindowState", std::to_string(state));
    if (state != host::windowstate::Normal || !m_RememberFormPosition) return;
    saved.save("Left", host::numberToText(form.Left(), true));
    saved.save("Top", host::numberToText(form.Top(), true));
    saved.save("Width", host::numberToText(form.Width(), true));
    saved.save("Height", host::numberToText(form.Height(), true));
}
