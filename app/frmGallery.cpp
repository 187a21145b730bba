#include "app/frmGallery.h"

#include "host/form_file.h"
#include "host/globals.h"

frmGallery::frmGallery() : host::Form("frmGallery") {}

std::shared_ptr<frmGallery> frmGallery::create() {
    std::shared_ptr<frmGallery> form(new frmGallery);
    host::loadFormFile(*form, host::App::Path() + "/forms/frmGallery.json");
    form->connectHandlers();
    return form;
}

void frmGallery::connectHandlers() { m_Dialogs = std::make_unique<GalleryDialogs>(*this); }
