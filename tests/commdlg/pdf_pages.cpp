/*
 * Runs command-line tools through a shell and returns what they print, or loads the picture they
 * write. Exit statuses are dropped, so a failing tool shows only in its output, such as an error
 * message where the text should be.
 */
#include "pdf_pages.h"

#include <cstdio>

namespace pdf_pages {

namespace {
std::string quoted(const QString& path) { return "'" + path.toStdString() + "'"; }
}  // namespace

std::string shellOutput(const std::string& command) {
    std::string out;
    if (FILE* p = popen((command + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        pclose(p);
    }
    return out;
}

bool pdfToolsInstalled() {
    // The chain stops at the first missing tool, so pdfinfo's path is printed only after the other
    // two were found.
    return shellOutput("command -v pdftoppm && command -v pdftotext && command -v pdfinfo").find("pdfinfo") !=
           std::string::npos;
}

std::string pdfText(const QString& pdf) { return shellOutput("pdftotext -layout " + quoted(pdf) + " -"); }

std::string pdfPageText(const QString& pdf, int page) {
    const std::string n = std::to_string(page);
    return shellOutput("pdftotext -f " + n + " -l " + n + " " + quoted(pdf) + " -");
}

std::string pdfInfo(const QString& pdf) { return shellOutput("pdfinfo " + quoted(pdf)); }

int pdfPages(const QString& pdf) {
    const std::string about = pdfInfo(pdf);
    const size_t at = about.find("Pages:");
    // Skips the label's 6 characters; stoi passes over the padding, so "Pages:   3" gives 3.
    return at == std::string::npos ? -1 : std::stoi(about.substr(at + 6));
}

QImage pdfPage(const QString& pdf, int page, const QString& folder) {
    const QString base = folder + QStringLiteral("/page");
    const std::string n = std::to_string(page);
    // With -singlefile the output name carries no page number, so each call for the same folder
    // writes page.png again.
    shellOutput("pdftoppm -r 72 -png -f " + n + " -l " + n + " -singlefile " + quoted(pdf) + " " + quoted(base));
    return QImage(base + QStringLiteral(".png"));
}

}  // namespace pdf_pages
