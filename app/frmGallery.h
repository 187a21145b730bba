#pragma once
// frmGallery: the controls no other demo form places, where a person can try them. Its
// children and their stored values come from forms/frmGallery.json; this class holds the
// form's code, one section per control it shows.
//
//   The common dialogs: dlgGallery's colour, font, print and page-setup dialogs and a printed
//   test page (frmGalleryDialogs.h).

#include <memory>

#include "app/frmGalleryDialogs.h"
#include "host/form.h"

class frmGallery : public host::Form {
public:
    // Makes the form and creates its controls from App.Path/forms/frmGallery.json
    // (host::FormFileError when the file is missing or malformed).
    static std::shared_ptr<frmGallery> create();

private:
    frmGallery();
    void connectHandlers();

    // ---- The common dialogs
    std::unique_ptr<GalleryDialogs> m_Dialogs;
};
