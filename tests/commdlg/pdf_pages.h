#pragma once
// Reading a printed PDF file back with the system's PDF tools (poppler-utils): pdftotext for
// its text, pdfinfo for its pages and paper, pdftoppm for a picture of a page.

#include <QImage>
#include <QString>

#include <string>

namespace pdf_pages {

// What a shell command wrote to standard output and standard error.
std::string shellOutput(const std::string& command);
// Whether pdftotext, pdfinfo and pdftoppm are all installed.
bool pdfToolsInstalled();

// Every page's text, laid out as printed; one page's (from 1); what pdfinfo says; the number
// of pages (-1 when pdfinfo cannot tell).
std::string pdfText(const QString& pdf);
std::string pdfPageText(const QString& pdf, int page);
std::string pdfInfo(const QString& pdf);
int pdfPages(const QString& pdf);
// Page n of the file as a picture at 72 pixels per inch (one pixel per point), made in folder.
QImage pdfPage(const QString& pdf, int page, const QString& folder);

}  // namespace pdf_pages
