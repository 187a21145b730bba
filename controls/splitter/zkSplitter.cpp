// zkSplitter: children, properties, persistence and lifecycle. Attaching, the layout and the
// dragging are in zkSplitterLayout.cpp.

#include "controls/splitter/zkSplitter.h"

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
}

const host::ClassInfo& ZkSplitter::classInfo() const {
    static const host::ClassInfo info = [] {
        host::ClassBuilder<ZkSplitter> b("zkSplitter", &host::UserControl::baseClassInfo());
        b.get("HWND", &ZkSplitter::HWND);
        b.prop("TileMode", &ZkSplitter::TileMode, &ZkSplitter::setTileMode);
        b.prop("TilePercence", &ZkSplitter::TilePercence, &ZkSplitter::setTilePercence);
        b.prop("MinTilePercent", &ZkSplitter::MinTilePercent, &ZkSplitter::setMinTilePercent);
        b.prop("MaxTilePercent", &ZkSplitter::MaxTilePercent, &ZkSplitter::setMaxTilePercent);
        b.method("AttachObjects", &ZkSplitter::AttachObjectsByName);
        b.method0("Refresh", &ZkSplitter::Refresh);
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

// Through the setter: with nothing attached yet the layout only raises Resized.
void ZkSplitter::ReadProperties(host::PropertyBag& bag) {
    setTilePercence(bag.ReadProperty("TilePercence", kDefaultTilePercence).toInt());
}

void ZkSplitter::WriteProperties(host::PropertyBag& bag) {
    bag.WriteProperty("TilePercence", m_TilePercence, kDefaultTilePercence);
}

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
