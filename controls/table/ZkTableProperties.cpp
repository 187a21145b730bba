// The table's published members and its persistence: the caption and the grid's size, each
// under its own name with its default.

#include "controls/table/ZkTable.h"

namespace {
constexpr const char* kCaptionDescription =
    "Returns/sets the text displayed in an object's title bar or below an object's icon.";
constexpr const char* kRowsColsDescription = "Determines the total number of columns or rows in a FlexGrid.";
constexpr const char* kColWidthDescription = "Sets column width";

// A method of two 32-bit integers, as late-bound code calls it.
host::Member cellMethod(const char* name, void (ZkTable::*fn)(int32_t, int32_t), const char* first, const char* second) {
    host::Member m;
    m.name = name;
    m.arguments = {host::arg(first, "Long"), host::arg(second, "Long")};
    m.call = [fn](host::Object& o, host::Args& a) -> host::Variant {
        (static_cast<ZkTable&>(o).*fn)(host::argRef(a, 0).toLong(), host::argRef(a, 1).toLong());
        return {};
    };
    return m;
}
}  // namespace

const host::ClassInfo& ZkTable::classInfo() const {
    static const host::ClassInfo info = [] {
        using T = ZkTable;
        host::ClassBuilder<T> b("ZkTable", &host::UserControl::baseClassInfo());
        // Restoring puts the stored values into the children without a layout pass or
        // PropertyChanged; ReadProperties lays the table out once they are all in. The bag
        // holds the columns before the rows.
        b.property("Caption", &T::Caption, &T::setCaption)
            .stored(kDefaultCaption)
            .restoredBy([](T& t, const host::Variant& v) { t.ShowCaption(v.toString()); })
            .describe(kCaptionDescription);
        b.property("Rows", &T::Rows, &T::setRows)
            .stored(kDefaultRows)
            .restoredBy([](T& t, const host::Variant& v) { t.tblTable_.setRows(v.toLong()); })
            .storedAfter("Cols")
            .describe(kRowsColsDescription);
        b.property("Cols", &T::Cols, &T::setCols)
            .stored(kDefaultCols)
            .restoredBy([](T& t, const host::Variant& v) { t.tblTable_.setCols(v.toLong()); })
            .describe(kRowsColsDescription);
        host::Member text;
        text.name = "TextRC";
        text.get = [](host::Object& o, host::Args& a) -> host::Variant {
            return host::Variant(static_cast<ZkTable&>(o).TextRC(host::argRef(a, 0).toLong(), host::argRef(a, 1).toLong()));
        };
        text.let = [](host::Object& o, host::Args& a, const host::Variant& v) {
            static_cast<ZkTable&>(o).setTextRC(host::argRef(a, 0).toLong(), host::argRef(a, 1).toLong(), v.toString());
        };
        b.raw(std::move(text));
        b.raw(cellMethod("ColWidth", &ZkTable::ColWidth, "alCol", "alWidth")).description = kColWidthDescription;
        b.raw(cellMethod("ProtectCell", &ZkTable::ProtectCell, "alRow", "alCol"));
        b.raw(cellMethod("UnProtectCell", &ZkTable::UnProtectCell, "alRow", "alCol"));
        b.method0("EndEdit", &ZkTable::EndEdit);
        return b.take();
    }();
    return info;
}

std::string ZkTable::Caption() const { return lblCaption_.Caption(); }

// The strip shows the new text at once; the grid keeps its place until the next resize.
void ZkTable::setCaption(const std::string& New_Caption) {
    ShowCaption(New_Caption);
    PropertyChanged("Caption");
}

void ZkTable::ShowCaption(const std::string& text) {
    lblCaption_.setCaption(text);
    tblTable_.setAccessibleName(text);
}

int32_t ZkTable::Rows() const { return tblTable_.Rows(); }

void ZkTable::setRows(int32_t New_Rows) {
    tblTable_.setRows(New_Rows);
    ShadeProtectedCells();
    LayoutTable();
    PropertyChanged("Rows");
}

int32_t ZkTable::Cols() const { return tblTable_.Cols(); }

void ZkTable::setCols(int32_t New_Cols) {
    tblTable_.setCols(New_Cols);
    ShadeProtectedCells();
    LayoutTable();
    PropertyChanged("Cols");
}

// Any cell, fixed or not; the grid refuses one it does not have.
std::string ZkTable::TextRC(int32_t alRow, int32_t alCol) const { return tblTable_.TextRC(alRow, alCol); }

void ZkTable::setTextRC(int32_t alRow, int32_t alCol, const std::string& asText) {
    tblTable_.setTextRC(alRow, alCol, asText);
    PropertyChanged("TextRC");
}

void ZkTable::ColWidth(int32_t alCol, int32_t alWidth) {
    if (alCol < 0 || alCol >= tblTable_.Cols()) return;
    tblTable_.setColWidth(alCol, float(alWidth));
    Refresh();
}

// No InitProperties: a new table keeps its children's design state.
void ZkTable::ReadProperties(host::PropertyBag& bag) {
    readRows(bag);
    LayoutTable();
}

void ZkTable::WriteProperties(host::PropertyBag& bag) {
    writeRows(bag);
    LayoutTable();
}
