#pragma once
// The common-dialog block of frmGallery: buttons cmdDialog(0..3) open the colour, font, print
// and page-setup dialogs of dlgGallery and show what was chosen in lblDialogs; cmdDialog(4),
// "Print", prints a test page (a ZkButton face, a panel, text) through the printer object.
// Each dialog opens on what was chosen last.

#include <array>
#include <cstdint>
#include <string>

#include "host/font.h"
#include "host/form.h"
#include "host/variant.h"

class GalleryDialogs {
public:
    // Wires the block's handlers on the form that holds its controls.
    explicit GalleryDialogs(host::Form& form);

    void cmdDialog_Click(int16_t index);

private:
    void ChooseColor();
    void ChooseFont();
    void PrintDialog();
    void PageSetup();
    void PrintTestPage();
    void ShowResult(const std::string& text);

    host::Form& form_;
    int32_t m_Color = 0x000080;
    host::FontRef m_Font = host::Font::make();
    int32_t m_FromPage = 1, m_ToPage = -1;
    // Left, top, right, bottom, in millimetres.
    std::array<float, 4> m_Margins{25.4f, 25.4f, 25.4f, 25.4f};
};
