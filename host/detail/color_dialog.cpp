// The colour dialog behind ChooseColorA, over the non-native QColorDialog.
//
// The dialog opens in its short form, the basic and the custom colours, with a
// "Define Custom Colors >>" button that opens the colour picker beside them; FullOpen opens
// it at once and PreventFullOpen disables the button. "Solid colours only" offers the listed
// colours alone: the picker and the value fields are there but disabled.
#include <QColorDialog>
#include <QBoxLayout>
#include <QPushButton>
#include <QScopeGuard>

#include "host/detail/file_dialogs.h"
#include "host/detail/file_dialogs_qt.h"

namespace host::detail {

namespace {

QColor toQColor(OLE_COLOR c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
OLE_COLOR fromQColor(const QColor& c) {
    return OLE_COLOR(c.red()) | (OLE_COLOR(c.green()) << 8) | (OLE_COLOR(c.blue()) << 16);
}

// The widgets of the dialog's picker half: the spectrum, the luminance bar, the value fields
// and the button that adds the picked colour to the custom colours.
QList<QWidget*> pickerWidgets(QColorDialog& d) {
    QList<QWidget*> widgets;
    for (QWidget* w : d.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QByteArray kind = w->metaObject()->className();
        if (kind.endsWith("QColorPicker") || kind.endsWith("QColorLuminancePicker") || kind.endsWith("QColorShower"))
            widgets.append(w);
        else if (auto* b = qobject_cast<QPushButton*>(w); b && b->text() == QColorDialog::tr("&Add to Custom Colors"))
            widgets.append(w);
    }
    return widgets;
}

QPushButton* screenPickButton(QColorDialog& d) {
    for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->text() == QColorDialog::tr("&Pick Screen Color")) return b;
    return nullptr;
}

// The button goes where the short form ends, under the custom colours (the column that holds
// the add button), or at the bottom of the dialog.
void placeBesideCustomColors(QColorDialog& d, QPushButton* button) {
    QPushButton* add = nullptr;
    for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->text() == QColorDialog::tr("&Add to Custom Colors")) add = b;
    for (QLayout* l : d.findChildren<QLayout*>()) {
        if (auto* box = qobject_cast<QBoxLayout*>(l); box && add && box->indexOf(add) >= 0) {
            box->insertWidget(box->indexOf(add) + 1, button);
            return;
        }
    }
    if (d.layout()) d.layout()->addWidget(button);
}

}  // namespace

int32_t runColorDialog(ChooseColorRecord& r, int32_t& extendedError) {
    QWidget* owner = nullptr;
    if (!startDialog(r.lStructSize, 36, r.hwndOwner, owner, extendedError)) return 0;

    // The dialog's custom colours are the program's: they take the record's table for the
    // time the dialog is open and are put back afterwards.
    std::array<QColor, 16> before;
    for (int i = 0; i < 16; ++i) before[size_t(i)] = QColorDialog::customColor(i);
    const auto restore = qScopeGuard([&] {
        for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, before[size_t(i)]);
    });
    if (r.lpCustColors)
        for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, toQColor((*r.lpCustColors)[size_t(i)]));

    QPointer<QColorDialog> dialog = new QColorDialog(owner);
    const auto cleanup = qScopeGuard([&] { delete dialog.data(); });
    dialog->setOption(QColorDialog::DontUseNativeDialog, true);
    dialog->setWindowTitle(QColorDialog::tr("Select Color"));
    dialog->setCurrentColor((r.Flags & cc::RgbInit) ? toQColor(r.rgbResult) : QColor(Qt::black));

    const QList<QWidget*> picker = pickerWidgets(*dialog);
    const bool solidOnly = (r.Flags & cc::SolidColor) && !(r.Flags & cc::AnyColor);
    if (solidOnly) {
        for (QWidget* w : picker) w->setEnabled(false);
        if (QPushButton* pick = screenPickButton(*dialog)) pick->hide();
    }
    if (!(r.Flags & cc::FullOpen)) {
        for (QWidget* w : picker) w->hide();
        auto* define = new QPushButton(QColorDialog::tr("&Define Custom Colors >>"), dialog);
        define->setObjectName(QStringLiteral("defineCustomColors"));
        define->setAutoDefault(false);
        define->setEnabled(!(r.Flags & cc::PreventFullOpen));
        QObject::connect(define, &QPushButton::clicked, dialog.data(), [picker, define] {
            for (QWidget* w : picker) w->show();
            define->hide();
        });
        placeBesideCustomColors(*dialog, define);
    }

    if (runDialog(QPointer<QDialog>(dialog.data())) != QDialog::Accepted) return 0;
    r.rgbResult = fromQColor(dialog->selectedColor().isValid() ? dialog->selectedColor() : dialog->currentColor());
    if (r.lpCustColors)
        for (int i = 0; i < 16; ++i) (*r.lpCustColors)[size_t(i)] = fromQColor(QColorDialog::customColor(i));
    return 1;
}

}  // namespace host::detail
