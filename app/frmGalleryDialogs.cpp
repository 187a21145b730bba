/*
 * Runs the dialog buttons of a form: a click is routed by its index to one method, which opens a
 * dialog or prints a page and reports the outcome in a label. The dialog methods share one
 * pattern: pack the remembered choice into an argument list, call the dialog control, stop with a
 * message on cancel, and otherwise read the changed arguments back. The colour is shared by the
 * colour dialog, the font dialog and the test page, which also uses the chosen font.
 */
#include "app/frmGalleryDialogs.h"

#include <cmath>
#include <cstdio>

#include "host/control.h"
#include "host/globals.h"
#include "host/picture.h"
#include "host/printer.h"

namespace {

// The values are the indexes of the cmdDialog buttons, starting at 0 for kColor, so their order
// must match the form's.
enum DialogButton : int16_t { kColor, kFont, kPrintDialog, kPageSetup, kPrint };

// Formats the low 24 bits as six hex digits: 0x000080 gives "&H000080". The cast to unsigned and
// the mask drop the top byte, so a negative value cannot widen the text.
std::string hex(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "&H%06X", unsigned(value) & 0xFFFFFFu);
    return text;
}

// %g keeps six significant digits and drops trailing zeros, so 25.4f reads "25.4" and 12.0f reads
// "12".
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}

}  // namespace

// The handler captures this, and form_ is a reference, so this object must stay at its address and
// alive for as long as the form can raise the event.
GalleryDialogs::GalleryDialogs(host::Form& form) : form_(form) {
    form_.handle("cmdDialog", "Click", [this](host::Event& e) { cmdDialog_Click(e.index()); });
}

void GalleryDialogs::cmdDialog_Click(int16_t index) {
    switch (index) {
    case kColor: ChooseColor(); break;
    case kFont: ChooseFont(); break;
    case kPrintDialog: PrintDialog(); break;
    case kPageSetup: PageSetup(); break;
    case kPrint: PrintTestPage(); break;
    default: break;
    }
}

void GalleryDialogs::ShowResult(const std::string& text) { form_.control("lblDialogs").let("Caption", text); }

void GalleryDialogs::ChooseColor() {
    // The first argument carries the current colour in and the chosen one out; the last is the
    // owner window.
    host::Args a{host::Variant(m_Color), host::Variant(true), host::Variant(false), host::Variant(false),
                 host::Variant(int32_t(form_.hWnd()))};
    if (!form_.control("dlgGallery").call("VBChooseColor", a).toBool()) {
        ShowResult("Colour: the dialog was cancelled");
        return;
    }
    m_Color = a[0].toLong();
    // Red is in the lowest byte and blue in the third, so the starting value 0x000080 reads red
    // 128, green 0, blue 0.
    ShowResult("Colour: " + hex(m_Color) + " (red " + std::to_string(m_Color & 0xFF) + ", green " +
               std::to_string((m_Color >> 8) & 0xFF) + ", blue " + std::to_string((m_Color >> 16) & 0xFF) + ")");
}

void GalleryDialogs::ChooseFont() {
    host::Args a{host::Variant(m_Font), host::Variant(-1), host::Variant(int32_t(form_.hWnd())),
                 host::Variant(m_Color), host::Variant(0), host::Variant(0), host::Variant(0)};
    if (!form_.control("dlgGallery").call("VBChooseFont", a).toBool()) {
        ShowResult("Font: the dialog was cancelled");
        return;
    }
    // Only the colour is copied out of the arguments; name, size and style are read from m_Font,
    // the same object that went in as the first argument.
    m_Color = a[3].toLong();
    std::string style;
    if (m_Font->Bold()) style += " bold";
    if (m_Font->Italic()) style += " italic";
    if (m_Font->Underline()) style += " underlined";
    if (m_Font->Strikethrough()) style += " struck out";
    ShowResult("Font: " + m_Font->Name() + ", " + number(m_Font->Size()) + " pt" + style + ", colour " + hex(m_Color));
}

void GalleryDialogs::PrintDialog() {
    // Arguments 1, 3, 4, 6 and 9 are read back as range, first page, last page, copies and
    // print-to-file. Only the two page numbers are remembered; range and copies start at 1 on each
    // call.
    host::Args a{host::Variant(0),          host::Variant(1),          host::Variant(false),
                 host::Variant(m_FromPage), host::Variant(m_ToPage),   host::Variant(false),
                 host::Variant(int16_t(1)), host::Variant(true),       host::Variant(false),
                 host::Variant(false),      host::Variant(false),      host::Variant(false),
                 host::Variant(int32_t(form_.hWnd())),
                 host::Variant(std::static_pointer_cast<host::Object>(host::printer()))};
    if (!form_.control("dlgGallery").call("VBPrintDlg", a).toBool()) {
        ShowResult("Print: the dialog was cancelled");
        return;
    }
    const int32_t range = a[1].toLong();
    m_FromPage = a[3].toLong();
    m_ToPage = a[4].toLong();
    // Range 2 is the selection, 0 is all pages, and the rest is a span in which -1 stands for the
    // last page: 1 and -1 give "pages 1 to the last".
    std::string pages = range == 2   ? "the selection"
                        : range == 0 ? "all pages"
                                     : "pages " + std::to_string(m_FromPage) + " to " +
                                           (m_ToPage == -1 ? std::string("the last") : std::to_string(m_ToPage));
    const int32_t copies = a[6].toLong();
    ShowResult("Print: " + pages + ", " + std::to_string(copies) + (copies == 1 ? " copy" : " copies") +
               (a[9].toBool() ? ", to a file" : ", to a printer"));
}

void GalleryDialogs::PageSetup() {
    host::Args a(18);
    a[0] = int32_t(form_.hWnd());
    a[1] = a[2] = a[3] = a[4] = false;
    // The dialog takes left, right, top, bottom in slots 5, 7, 9 and 11, while m_Margins holds
    // left, top, right, bottom, so the middle two indexes cross over.
    a[5] = m_Margins[0];
    a[7] = m_Margins[2];
    a[9] = m_Margins[1];
    a[11] = m_Margins[3];
    a[6] = a[8] = a[10] = a[12] = 0.0f;
    a[13] = 1;
    a[14] = 1;
    a[15] = -1;
    a[16] = 1;   // millimetres
    a[17] = std::static_pointer_cast<host::Object>(host::printer());
    if (!form_.control("dlgGallery").call("VBPageSetupDlg", a).toBool()) {
        ShowResult("Page setup: the dialog was cancelled");
        return;
    }
    // Slots 9 and 7 swap back here to restore the order of m_Margins. Paper and orientation are
    // reported but not kept.
    m_Margins = {a[5].toSingle(), a[9].toSingle(), a[7].toSingle(), a[11].toSingle()};
    ShowResult("Margins: left " + number(m_Margins[0]) + " mm, top " + number(m_Margins[1]) + " mm, right " +
               number(m_Margins[2]) + " mm, bottom " + number(m_Margins[3]) + " mm; paper " +
               std::to_string(a[13].toLong()) + (a[14].toLong() == 2 ? ", landscape" : ", portrait"));
}

// One page: a heading, the "Colour..." button's face and the block's panel as the screen
// shows them, a box in the chosen colour and a line of text in the chosen font.
void GalleryDialogs::PrintTestPage() {
    host::Printer& p = *host::printer();
    // Positions below are in twips, 1440 to the inch, so the 360 used as a gap is a quarter inch.
    p.setScaleMode(host::scalemode::Twip);
    auto heading = host::Font::make("DejaVu Sans", 16);
    heading->setBold(true);
    p.setFont(heading);
    p.setCurrentX(0);
    p.setCurrentY(0);
    p.Print("ZkDemo test page", true);
    p.setFont(host::Font::make("DejaVu Sans", 10));
    p.Print("A ZkButton face and a ZkPanel as the screen shows them, drawn through the printer object.", true);

    float y = p.CurrentY() + 360;
    const float tpp = host::Screen::TwipsPerPixelX();
    // The picture is drawn at twice its screen size: at 15 twips per pixel, a face 80 pixels wide
    // takes 2400 twips. Without a picture y stays put, so what follows moves up and leaves no
    // hole.
    if (host::PictureRef face = host::pictureOfWindow(form_.control("cmdDialog", kColor).hWnd())) {
        p.PaintPicture(face, 0, y, face->pixelWidth() * tpp * 2, face->pixelHeight() * tpp * 2);
        y += face->pixelHeight() * tpp * 2 + 360;
    }
    if (host::PictureRef panel = host::pictureOfWindow(form_.control("panDialogs").hWnd())) {
        p.PaintPicture(panel, 0, y, panel->pixelWidth() * tpp, panel->pixelHeight() * tpp);
        y += panel->pixelHeight() * tpp + 360;
    }
    p.Line(0, y, 2880, y + 720, host::OLE_COLOR(m_Color), host::LineForm::FilledBox);
    // The outline comes after the fill so that the black edge stays visible whatever colour was
    // chosen.
    p.Line(0, y, 2880, y + 720, host::OLE_COLOR(0), host::LineForm::Box);
    p.setCurrentX(0);
    // The box is 720 high, so 1080 leaves the usual gap of 360 beneath it.
    p.setCurrentY(y + 1080);
    p.setFont(m_Font);
    p.setForeColor(host::OLE_COLOR(m_Color));
    p.Print("The quick brown fox jumps over the lazy dog, in the chosen font and colour.", true);
    // The next run sets its own fonts but no fore colour before the heading, so black is put back
    // on the shared printer object.
    p.setForeColor(0);
    p.EndDoc();
    ShowResult("Printed the test page to " + p.SentTo());
}
