#pragma once
// The platform's file dialogs behind GetOpenFileNameA / GetSaveFileNameA / GetFileTitleA.

#include <cstdint>
#include <string>
#include "host/dialogs.h"

namespace host::detail {

// Shows the open (save == false) or save dialog described by r, modal to r.hwndOwner when
// given; fills r's outputs. Returns 1 when confirmed, 0 otherwise; extendedError receives the
// extended error (0 after a plain cancel).
int32_t runFileDialog(OpenFileNameRecord& r, bool save, int32_t& extendedError);
int16_t fileTitle(const std::string& path, std::string& buffer, int16_t size);
// The colour, font, print and page-setup dialogs.
int32_t runColorDialog(ChooseColorRecord& r, int32_t& extendedError);
int32_t runFontDialog(ChooseFontRecord& r, int32_t& extendedError);
int32_t runPrintDialog(PrintDlgRecord& r, int32_t& extendedError);
int32_t runPageSetupDialog(PageSetupRecord& r, int32_t& extendedError);

}  // namespace host::detail
