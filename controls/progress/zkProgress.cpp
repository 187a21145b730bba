#include "controls/progress/zkProgress.h"

#include "host/accessibility.h"

#include "host/color.h"
#include "host/errors.h"
#include "host/etched_frame.h"
#include "host/variant.h"

zkProgress::zkProgress()
    : picDisplay(add<host::PictureBox>("picDisplay")),
      linRightBorder(add<host::Line>("linRightBorder", &picDisplay)),
      linMiddleBorder(add<host::Line>("linMiddleBorder", &picDisplay)),
      linLeftBorder(add<host::Line>("linLeftBorder", &picDisplay)),
      linMiddle(add<host::Line>("linMiddle", &picDisplay)),
      linTop(add<host::Line>("linTop", &picDisplay)),
      linBottom(add<host::Line>("linBottom", &picDisplay)) {
    picDisplay.setBorderStyle(0);
    picDisplay.surface().setDrawMode(host::drawmode::Invert);
    picDisplay.surface().setFillColor(kDefaultFillColor);
    linRightBorder.setVisible(false);
    linMiddleBorder.setVisible(false);
    linLeftBorder.setVisible(false);
    host::describeAccessibly(*this, [this] {
        host::AccessibleDescription d{host::AccessibleDescription::Role::StatusBar, m_Spoken};
        d.hasValue = m_Percent >= 0;
        d.value = m_Percent;
        return d;
    });
}

void zkProgress::Resize() { LayoutProgress(); }
void zkProgress::Paint() { LayoutProgress(); }

void zkProgress::LayoutProgress() {
    const host::EtchedFrame frame{linTop, linMiddle, linBottom, linLeftBorder, linMiddleBorder, linRightBorder};
    frame.colour(ShadowColor(), HighlightColor());

    // BorderStyle 0 is a plain status line: only the two top lines. linTop and linMiddle are
    // visible from creation and nothing hides them.
    const bool framed = m_BorderStyle != 0;
    linLeftBorder.setVisible(framed);
    linMiddleBorder.setVisible(framed);
    linRightBorder.setVisible(framed);
    linBottom.setVisible(framed);

    picDisplay.Move(0, 0, ScaleWidth(), ScaleHeight());

    frame.place(picDisplay.surface().ScaleWidth(), picDisplay.surface().ScaleHeight());

    DisplayMessage(m_Message);
}

void zkProgress::DisplayMessage(const std::string& asMessage) {
    m_Message = asMessage;
    m_Spoken = asMessage;
    m_Percent = -1;
    host::announceAccessibleChange(*this);
    host::Surface& display = picDisplay.surface();
    display.Cls();
    if (asMessage.empty()) return;
    display.setAutoRedraw(true);
    display.setCurrentX((display.ScaleWidth() - display.TextWidth(asMessage)) / 2);
    display.setCurrentY((display.ScaleHeight() - display.TextHeight(asMessage)) / 2);
    display.Print(asMessage);
    picDisplay.Refresh();
}

// Every error is raised before the strip is cleared, so a failing call leaves the previous
// display as it was.
void zkProgress::DisplayProgress(int32_t alMax, int32_t alCurrent, const std::string& asMessage) {
    host::Surface& display = picDisplay.surface();
    if (alCurrent == 0) {
        display.Cls();
    } else {
        const int32_t product = host::multiplyLong(alCurrent, 100);
        const int16_t percent = host::toInt16(host::divide(product, alMax));
        display.Cls();

        const std::string text = asMessage + " " + std::to_string(percent) + "%";
        m_Spoken = asMessage;
        m_Percent = percent;
        host::announceAccessibleChange(*this);
        display.setAutoRedraw(true);
        const float pw = display.ScaleWidth(), ph = display.ScaleHeight();
        display.setCurrentX((pw - display.TextWidth(text)) / 2);
        display.setCurrentY((ph - display.TextHeight(text)) / 2);
        display.Print(text);

        // The display draws in invert mode, so the box inverts whatever it covers, text
        // included; the colour only satisfies the call. Past 100 % the box runs beyond the
        // right edge, below 0 % to the left of x = 0, and the surface clips it.
        const float barEnd = static_cast<float>(percent) * pw / 100;
        display.Line(0, 0, barEnd, ph, host::systemColor(host::syscolor::Highlight),
                     host::LineForm::FilledBox);
    }
    picDisplay.Refresh();
}

void registerzkProgress() { host::registerControl<zkProgress>("zkProgress", 6435, 285); }
