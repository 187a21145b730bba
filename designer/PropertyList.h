#pragma once
// The property list: every property of the first selected control (its placement on the
// form, then its class's property rows in declaration order), read by late binding, in a
// two-column grid. Choosing a value edits it with an editor that fits its type: a text box
// for text and numbers, a list for Booleans and for enumerations (their named values, shown
// as "0 - Flat"), the colour, font and file dialogs for colours, fonts and pictures (Delete
// clears a picture). A written value reaches every selected
// control that has the property, as one step of the history.

#include <string>
#include <vector>

#include "designer/DesignDocument.h"
#include "host/children.h"
#include "host/grid.h"
#include "host/property_row.h"

class PropertyList {
public:
    // Builds its grid and editors on owner's form inside the rectangle (twips).
    PropertyList(host::Form& owner, DesignDocument& doc, float left, float top, float width, float height);

    // Reads every value again (after the selection or the form changed).
    void refresh();
    // The row of a property by name (1 = the first data row); 0 when not listed.
    int32_t rowOf(const std::string& name) const;
    host::Grid& grid() const { return *grid_; }
    // Starts editing the row's value (what a click on it does).
    void edit(int32_t row);
    // Writes text into the row's property (what Enter in the editor does). For an
    // enumeration, an entry of its list ("5 - Right-Middle") writes the entry's value.
    void commit(int32_t row, const std::string& text);
    // The list editor while it is open (Booleans and enumerations).
    host::ComboBox& valueList() const { return *list_; }
    bool editing() const { return editing_ > 0; }

private:
    struct Entry {
        std::string name;
        host::PropertyRow::Type type;
        bool writable;
        const host::ListedValues* listed = nullptr;   // an enumeration's named values
    };
    std::string shown(const host::Variant& v, const Entry& e) const;
    void write(const std::string& name, const host::Variant& value);
    void closeEditor();

    DesignDocument& doc_;
    host::Grid* grid_;
    host::TextBox* text_;
    host::ComboBox* list_;
    std::vector<Entry> entries_;
    int32_t editing_ = 0;
};
