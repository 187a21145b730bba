#include "app/frmSplitter.h"

#include "host/control.h"
#include "host/form_file.h"
#include "host/globals.h"
#include "host/object.h"

frmSplitter::frmSplitter() : host::Form("frmSplitter") {}

std::shared_ptr<frmSplitter> frmSplitter::create() {
    std::shared_ptr<frmSplitter> form(new frmSplitter);
    host::loadFormFile(*form, host::App::Path() + "/forms/frmSplitter.json");
    return form;
}

void frmSplitter::Form_Load() {
    host::Control& zkSplitter = control("zkSplitter");
    // The form file creates its controls in stored order, each above the ones before, which
    // leaves the splitter covering both boxes; it has to lie behind the objects it tiles.
    zkSplitter.ZOrder(1);

    host::Args attach{host::Variant(control("Text1").shared_from_this()),
                      host::Variant(control("Text2").shared_from_this())};
    zkSplitter.call("AttachObjects", attach);

    host::Randomize();
    const float r = host::Rnd();
    zkSplitter.let("TileMode", r > 0.5f ? 0 : 1);
}

// The splitter's own Resize then tiles the two boxes in the new area.
void frmSplitter::Form_Resize() {
    if (WindowState() == host::windowstate::Minimized) return;
    control("zkSplitter").Move(0, 0, ScaleWidth(), ScaleHeight());
}

// Key preview brings the key here before the focused text box; the key is used up.
void frmSplitter::Form_KeyDown(int16_t& keyCode, int16_t) {
    constexpr int16_t kKeyEscape = 27;
    if (keyCode != kKeyEscape) return;
    keyCode = 0;
    Unload();
}
