#pragma once
// Property pages: what a designer shows to edit the selected controls' properties.
//
// A page is a container of the host's children (labels, text boxes, lists, check boxes,
// buttons) built from its own design data: a text in the form-file format (host/form_file.h)
// whose form settings give the page's caption and design size and whose controls are built-in
// children placed on the page. The design data lives beside the page's control as a file and
// is compiled into the program (zk_page_design in cmake/ZkHelpers.cmake).
//
// The contract between a page and the frame that shows it (designer/):
//   - the frame sets SelectedControls and calls SelectionChanged whenever the selection
//     changes; the page loads its controls from the selection (usually SelectedControls(0))
//     and leaves Changed alone; the frame clears Changed once SelectionChanged returns, so that
//     filling the page does not count as a change;
//   - the page sets Changed when the user edits it; the frame enables applying while it is
//     set;
//   - the frame calls ApplyChanges when the user confirms (OK or Apply) and clears Changed
//     afterwards; the page writes its values into the selection by property name.
// Errors are not trapped by the page; the frame runs both notifications as event handlers, so
// an untrapped error ends the notification and is reported.
//
// A control lists its pages by name, in order (setPropertyPages); "StandardFont",
// "StandardPicture" and "StandardColor" are the host's generic pages, which edit the
// selection's font, picture and colour properties as its class's property rows list them.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/control.h"
#include "host/user_control.h"

namespace host {

class PropertyPage : public UserControl {
public:
    // Builds the page's children from its design data; source names it in messages. A design
    // that does not load is a fault of the program: FormFileError naming source, control and key.
    PropertyPage(std::string_view design, std::string_view source);
    ~PropertyPage() override;
    const ClassInfo& classInfo() const override;

    const std::string& Caption() const { return caption_; }
    float designWidth() const { return designWidth_; }     // twips
    float designHeight() const { return designHeight_; }

    // ---- Notifications from the frame -------------------------------------------------
    virtual void SelectionChanged() {}
    virtual void ApplyChanges() {}

    // ---- What the page reads and sets ---------------------------------------------------
    // The selected controls, from 0. SelectedControls(i) is the object whose properties the
    // page edits: a user control itself (its own members, not its extender's, so that a
    // button's ToolTipText is the button's), any other control as it is.
    const ControlList& SelectedControls() const { return *selected_; }
    Object& SelectedControls(int32_t i) const;
    bool Changed() const { return changed_; }
    void setChanged(bool c);

    // ---- Frame side -----------------------------------------------------------------------
    void setSelectedControls(std::vector<Control*> controls);
    // Called whenever Changed is set or cleared.
    std::function<void(bool)> onChangedChanged;

private:
    void loadDesign(std::string_view design, std::string_view source);
    std::string caption_;
    float designWidth_ = 0, designHeight_ = 0;
    std::shared_ptr<ControlList> selected_;
    bool changed_ = false;
};

// A page that edits the first selected control (the controls' own pages): it is built from its
// design data, and the notifications of its editors named here mark it changed, so that the
// frame lights up Apply as the user edits.
class ControlPage : public PropertyPage {
protected:
    // An editor and the notification it raises when the user edits it: {"txtCaption", "Change"}.
    struct Edit {
        const char* control;
        const char* event;
    };
    ControlPage(std::string_view design, std::string_view source, std::initializer_list<Edit> edits);
    // What the page loads (SelectionChanged) and applies (ApplyChanges).
    Object& selection() const { return SelectedControls(0); }
};

// ---- Registry ---------------------------------------------------------------------------------

using PropertyPageFactory = std::function<std::shared_ptr<PropertyPage>()>;
void registerPropertyPage(std::string name, PropertyPageFactory make);
// The same for a page class made with no arguments.
template <class Page>
void registerPropertyPage(std::string name) {
    registerPropertyPage(std::move(name), [] { return std::make_shared<Page>(); });
}
// A new page of this name (the standard ones included); nullptr for an unknown name.
std::shared_ptr<PropertyPage> createPropertyPage(std::string_view name);
// The pages a control class offers to a designer, in order.
void setPropertyPages(std::string_view className, std::vector<std::string> pages);
std::vector<std::string> propertyPagesOf(std::string_view className);

// Places a page in container on owner (as the frame shows it): the page gets a window of the
// given rectangle (twips in the container's scale) and sees its frame's form as its form.
UserControlSite& placePropertyPage(Module& owner, const std::shared_ptr<PropertyPage>& page, std::string name,
                                   Container* container, float left, float top, float width, float height);

}  // namespace host
