// Placeholder until the dialog work lands: every dialog is cancelled.
#include "host/detail/file_dialogs.h"

namespace host::detail {
int32_t runFileDialog(OpenFileNameRecord&, bool, int32_t& e) { e = 0; return 0; }
int16_t fileTitle(const std::string&, std::string&, int16_t) { return 1; }
int32_t runColorDialog(ChooseColorRecord&, int32_t& e) { e = 0; return 0; }
int32_t runFontDialog(ChooseFontRecord&, int32_t& e) { e = 0; return 0; }
int32_t runPrintDialog(PrintDlgRecord&, int32_t& e) { e = 0; return 0; }
int32_t runPageSetupDialog(PageSetupRecord&, int32_t& e) { e = 0; return 0; }
}  // namespace host::detail
