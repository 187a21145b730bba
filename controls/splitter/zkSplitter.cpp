// zkSplitter: children, properties, persistence and lifecycle. Attaching, the layout and the
// dragging are in zkSplitterLayout.cpp.

#include "controls/splitter/zkSplitter.h"

#include "host/accessibility.h"

#include "host/font.h"
#include "host/variant.h"

namespace {

// Limits that AttachObjects restores, and the bounds no limit may reach.
constexpr int32_t kLowestLimit = 5;
constexpr int32_t kHighestLimit = 98;

host::FontRef infoFont() { return host::Font::make("MS Sans Serif", 9.75f); }

// Both labels are sized to their text, so the positions are all the design gives.
void placeInfo(host::Label& label, const char* caption, float left, float top) {
    label.setFont(infoFont());
    label.setAutoSize(true);
    label.setCaption(caption);
    label.Move(left, top);
}

}  // namespace

ZkSplitter::ZkSplitter()
    : lblInfo0(add<host::Label>("lblInfo", nullptr, 0)), lblInfo1(add<host::Label>("lblInfo", nullptr, 1)) {
    placeInfo(lblInfo0, "ZkSplitter", 315, 0);
    placeInfo(lblInfo1, "(must be behind its attached objects)", 0, 315);
    declareEvents({"Resized"});
    // The bar between the two objects is the part of the splitter a person sees and drags;
    // its value is the first object's share.
    host::describeAccessibly(*this, [this] {
        host::AccessibleDescription d{host::AccessibleDescription::Role::Separator, "Splitter"};
        d.hasValue = m_Attached;
        d.value = m_TilePercence;
        return d;
    });
}

// Only TilePercence is stored; it is restored through its write, which with nothing attached
// yet only raises Resized. The other properties live for the run alone.
const host::ClassInfo& ZkSplitter::classInfo() const {
    static const host::ClassInfo info = [] {
        using S = ZkSplitter;
        host::ClassBuilder<S> b("zkSplitter", &host::UserControl::baseClassInfo());
        b.property("HWND", &S::HWND);
        b.property("TileMode", &S::TileMode, &S::setTileMode);
        b.property("TilePercence", &S::TilePercence, &S::setTilePercence).stored(kDefaultTilePercence);
        b.property("MinTilePercent", &S::MinTilePercent, &S::setMinTilePercent);
        b.property("MaxTilePercent", &S::MaxTilePercent, &S::setMaxTilePercent);
        b.method("AttachObjects", &S::AttachObjectsByName,
                 {host::arg("oLeft", "Object"), host::arg("oRight", "Object"),
                  host::optionalArg("InitZOrder", "Boolean", "False")});
        b.method0("Refresh", &S::Refresh);
        return b.take();
    }();
    return info;
}

// ---- Properties -----------------------------------------------------------------------------

void ZkSplitter::setTileMode(int32_t atTileMode) {
    m_TileMode = atTileMode;
    Refresh();
}

void ZkSplitter::setTilePercence(int16_t New_TilePercence) {
    m_TilePercence = New_TilePercence;
    LayoutObjects();
    host::announceAccessibleChange(*this);
    PropertyChanged("TilePercence");
}

void ZkSplitter::setMinTilePercent(int32_t alPercent) {
    if (alPercent > kLowestLimit && alPercent < kHighestLimit && alPercent < m_MaxTilePercent)
        m_MinTilePercent = alPercent;
}

void ZkSplitter::setMaxTilePercent(int32_t alPercent) {
    if (alPercent > kLowestLimit && alPercent < kHighestLimit && alPercent > m_MinTilePercent)
        m_MaxTilePercent = alPercent;
}

// ---- Lifecycle ------------------------------------------------------------------------------

void ZkSplitter::Resize() {
    if (m_Attached) LayoutObjects();
}

void ZkSplitter::Terminate() {
    m_First.reset();
    m_Self.reset();
    m_Second.reset();
}

void registerZkSplitter() {
    host::registerControl<ZkSplitter>("zkSplitter", ZkSplitter::kDesignWidth, ZkSplitter::kDesignHeight);
}
