// The font dialog behind ChooseFontA, over the non-native QFontDialog.
//
// Printer fonts are the scalable faces (the ones a page can be printed with at any size);
// screen fonts are every face. The effects box (strikeout, underline) gets a colour list and
// shows only when effects are asked for. Limited sizes leave the other sizes out of the list,
// and a size typed outside the limits is refused with a message, the dialog staying open.
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QListView>
#include <QMessageBox>
#include <QPixmap>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <array>
#include <cmath>

#include "host/detail/file_dialogs.h"
#include "host/detail/file_dialogs_qt.h"
#include "host/globals.h"

namespace host::detail {

namespace {

QColor toQColor(OLE_COLOR c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// The colours the platform's font dialog offered for text.
struct NamedColor {
    const char* name;
    OLE_COLOR rgb;
};
constexpr std::array<NamedColor, 16> kTextColors{{
    {"Black", 0x000000}, {"Maroon", 0x000080}, {"Green", 0x008000}, {"Olive", 0x008080},
    {"Navy", 0x800000}, {"Purple", 0x800080}, {"Teal", 0x808000}, {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF}, {"Lime", 0x00FF00}, {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000}, {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00}, {"White", 0xFFFFFF},
}};

// Pixels per inch of the screen, which the record's heights are measured in.
double screenDpi() {
    const float tpp = Screen::TwipsPerPixelY();
    return tpp > 0 ? 1440.0 / tpp : 96.0;
}

QString faceName(const LogFontRecord& lf) {
    const auto* bytes = reinterpret_cast<const char*>(lf.lfFaceName.data());
    size_t n = 0;
    while (n < lf.lfFaceName.size() && bytes[n] != '\0') ++n;
    return fromRecordText(std::string(bytes, n));
}

void setFaceName(LogFontRecord& lf, const QString& name) {
    std::string bytes = toRecordText(name);
    if (bytes.size() > lf.lfFaceName.size() - 1) bytes.resize(lf.lfFaceName.size() - 1);
    lf.lfFaceName.fill(0);
    std::copy(bytes.begin(), bytes.end(), lf.lfFaceName.begin());
}

class FontDialog : public QFontDialog {
public:
    FontDialog(QWidget* parent, int minSize, int maxSize) : QFontDialog(parent), min_(minSize), max_(maxSize) {
        setOption(QFontDialog::DontUseNativeDialog, true);
    }

    void done(int result) override {
        if (result == QDialog::Accepted && limited()) {
            const double size = currentFont().pointSizeF();
            if (size < min_ || size > max_) {
                QMessageBox::warning(this, windowTitle(),
                                     tr("Size must be between %1 and %2 points.").arg(min_).arg(max_));
                return;
            }
        }
        QFontDialog::done(result);
    }

    bool limited() const { return min_ > 0 || max_ > 0; }
    int min_, max_;
};

QListView* sizeList(QFontDialog& d) {
    // The dialog's lists are family, style and size, in that order.
    const QList<QListView*> lists = d.findChildren<QListView*>(Qt::FindDirectChildrenOnly);
    return lists.size() >= 3 ? lists.at(2) : nullptr;
}

// The size list is refilled for every face and style; sizes outside the limits are hidden
// each time.
void limitSizes(FontDialog& d) {
    QListView* list = sizeList(d);
    if (!list || !list->model()) return;
    auto hideOutside = [list, &d] {
        QAbstractItemModel* m = list->model();
        for (int row = 0; row < m->rowCount(); ++row) {
            const int size = m->index(row, 0).data().toInt();
            list->setRowHidden(row, size < d.min_ || size > d.max_);
        }
    };
    QObject::connect(list->model(), &QAbstractItemModel::modelReset, list, hideOutside);
    hideOutside();
}

QGroupBox* effectsBox(QFontDialog& d) {
    for (QGroupBox* g : d.findChildren<QGroupBox*>())
        if (!g->findChildren<QCheckBox*>().isEmpty()) return g;
    return nullptr;
}

QComboBox* addColorList(QGroupBox& effects, OLE_COLOR start) {
    auto* combo = new QComboBox(&effects);
    combo->setObjectName(QStringLiteral("fontColor"));
    for (const NamedColor& c : kTextColors) {
        QPixmap swatch(12, 12);
        swatch.fill(toQColor(c.rgb));
        combo->addItem(QIcon(swatch), QFontDialog::tr(c.name), QVariant::fromValue(uint(c.rgb)));
    }
    int index = combo->findData(QVariant::fromValue(uint(start)));
    if (index < 0) {
        QPixmap swatch(12, 12);
        swatch.fill(toQColor(start));
        combo->addItem(QIcon(swatch), QFontDialog::tr("Custom"), QVariant::fromValue(uint(start)));
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
    if (auto* box = qobject_cast<QVBoxLayout*>(effects.layout())) box->addWidget(combo);
    else if (effects.layout()) effects.layout()->addWidget(combo);
    return combo;
}

}  // namespace

int32_t runFontDialog(ChooseFontRecord& r, int32_t& extendedError) {
    QWidget* owner = nullptr;
    if (!startDialog(r.lStructSize, 60, r.hwndOwner, owner, extendedError)) return 0;
    const bool limited = r.Flags & cf::LimitSize;
    if (limited && r.nSizeMax != 0 && r.nSizeMax < r.nSizeMin) {
        extendedError = cferr::MaxLessThanMin;
        return 0;
    }
    const int minSize = limited ? std::max(1, r.nSizeMin) : 0;
    const int maxSize = limited ? (r.nSizeMax > 0 ? r.nSizeMax : 1638) : 0;

    QPointer<FontDialog> dialog = new FontDialog(owner, minSize, maxSize);
    const auto cleanup = qScopeGuard([&] { delete dialog.data(); });
    dialog->setWindowTitle(QFontDialog::tr("Font"));
    // A printer prints the scalable faces; the screen shows every face.
    if ((r.Flags & cf::PrinterFonts) && !(r.Flags & cf::ScreenFonts))
        dialog->setOption(QFontDialog::ScalableFonts, true);

    if ((r.Flags & cf::InitToLogFontStruct) && r.lpLogFont) {
        const LogFontRecord& lf = *r.lpLogFont;
        QFont start(faceName(lf));
        if (lf.lfHeight != 0) start.setPointSizeF(std::abs(lf.lfHeight) * 72.0 / screenDpi());
        else if (r.iPointSize > 0) start.setPointSizeF(r.iPointSize / 10.0);
        if (lf.lfWeight > 0) start.setWeight(QFont::Weight(std::clamp<int>(lf.lfWeight, 1, 1000)));
        start.setItalic(lf.lfItalic != 0);
        start.setUnderline(lf.lfUnderline != 0);
        start.setStrikeOut(lf.lfStrikeOut != 0);
        dialog->setCurrentFont(start);
    }
    if (limited) limitSizes(*dialog);

    QComboBox* colors = nullptr;
    if (QGroupBox* effects = effectsBox(*dialog)) {
        if (r.Flags & cf::Effects) colors = addColorList(*effects, r.rgbColors);
        else effects->hide();
    }

    if (runDialog(QPointer<QDialog>(dialog.data())) != QDialog::Accepted) return 0;
    const QFont chosen = dialog->selectedFont();
    LogFontRecord lf = r.lpLogFont ? *r.lpLogFont : LogFontRecord{};
    const double points = chosen.pointSizeF() > 0 ? chosen.pointSizeF() : chosen.pixelSize() * 72.0 / screenDpi();
    lf.lfHeight = -int32_t(std::lround(points * screenDpi() / 72.0));
    lf.lfWidth = 0;
    lf.lfWeight = int32_t(chosen.weight());
    lf.lfItalic = chosen.italic() ? 0xFF : 0;
    // Without effects the dialog offers neither line, and the font keeps the ones it came with.
    if (r.Flags & cf::Effects) {
        lf.lfUnderline = chosen.underline() ? 0xFF : 0;
        lf.lfStrikeOut = chosen.strikeOut() ? 0xFF : 0;
        if (colors) r.rgbColors = OLE_COLOR(colors->currentData().toUInt());
    }
    setFaceName(lf, chosen.family());
    if (r.lpLogFont) *r.lpLogFont = lf;
    r.iPointSize = int32_t(std::lround(points * 10.0));
    int16_t type = (r.Flags & cf::PrinterFonts) && !(r.Flags & cf::ScreenFonts) ? fonttype::Printer : fonttype::Screen;
    if (lf.lfWeight >= 550) type |= fonttype::Bold;
    if (lf.lfItalic) type |= fonttype::Italic;
    if (!(type & (fonttype::Bold | fonttype::Italic))) type |= fonttype::Regular;
    r.nFontType = type;
    return 1;
}

}  // namespace host::detail
