#include "controls/commdlg/zkCommDlg.h"

#include "host/os.h"

namespace {

constexpr int32_t kConfirmed = 1;

}  // namespace

ZkCommDlg::ZkCommDlg() { setInvisibleAtRuntime(true); }

const host::ClassInfo& ZkCommDlg::classInfo() const {
    static const host::ClassInfo info = [] {
        host::ClassBuilder<ZkCommDlg> b("zkCommDlg", &host::UserControl::baseClassInfo());
        b.method("DialogHook", &ZkCommDlg::DialogHook);
        b.get("APIReturn", &ZkCommDlg::APIReturn);
        b.get("ExtendedError", &ZkCommDlg::ExtendedError);
        b.method("VBGetOpenFileName", &ZkCommDlg::VBGetOpenFileName);
        b.method("VBGetSaveFileName", &ZkCommDlg::VBGetSaveFileName);
        b.method("VBGetFileTitle", &ZkCommDlg::VBGetFileTitle);
        b.method("VBChooseColor", &ZkCommDlg::VBChooseColor);
        host::Member customColor;
        customColor.name = "CustomColor";
        customColor.get = [](host::Object& o, host::Args& indices) -> host::Variant {
            return static_cast<ZkCommDlg&>(o).CustomColor(host::argRef(indices, 0).toInt());
        };
        customColor.let = [](host::Object& o, host::Args& indices, const host::Variant& value) {
            static_cast<ZkCommDlg&>(o).setCustomColor(host::argRef(indices, 0).toInt(), value.toColor());
        };
        b.raw(std::move(customColor));
        b.method("VBChooseFont", &ZkCommDlg::VBChooseFont);
        b.method("VBPrintDlg", &ZkCommDlg::VBPrintDlg);
        b.method("VBPageSetupDlg", &ZkCommDlg::VBPageSetupDlg);
        return b.take();
    }();
    return info;
}

// The arguments are taken as the interface declares them (four 32-bit values), so a call
// without them fails as any call of a method with required arguments does.
host::Variant ZkCommDlg::DialogHook(host::Args& a) {
    for (size_t i = 0; i < 4; ++i) host::argRef(a, i).toLong();
    // Forwarding needs a target, and no operation of the control ever stores one.
    return host::Variant();
}

host::OLE_COLOR ZkCommDlg::CustomColor(int16_t i) {
    if (!m_CustomColorsLoaded) LoadDefaultCustomColors();
    if (i < 0 || i >= int16_t(m_CustomColors.size())) return host::OLE_COLOR(-1);
    return m_CustomColors[size_t(i)];
}

void ZkCommDlg::setCustomColor(int16_t i, host::OLE_COLOR iValue) {
    if (!m_CustomColorsLoaded) LoadDefaultCustomColors();
    if (i < 0 || i >= int16_t(m_CustomColors.size())) return;
    m_CustomColors[size_t(i)] = iValue;
}

// Entry k starts as system colour number k as it is at this moment, a plain RGB value.
void ZkCommDlg::LoadDefaultCustomColors() {
    for (size_t k = 0; k < m_CustomColors.size(); ++k) m_CustomColors[k] = host::os().GetSysColor(int32_t(k));
    m_CustomColorsLoaded = true;
}

void ZkCommDlg::ResetOutcome() {
    m_APIReturn = 0;
    m_ExtendedError = 0;
}

// The extended error is asked for only when the dialog was not confirmed, so a confirmed
// colour dialog keeps whatever an earlier failed call left there.
bool ZkCommDlg::TakeOutcome(int32_t returned) {
    m_APIReturn = returned;
    m_HookTarget.reset();
    if (returned == kConfirmed) return true;
    m_ExtendedError = host::os().CommDlgExtendedError();
    return false;
}

// Setting the size raises one more Resize, which finds the size held and ends the chain.
void ZkCommDlg::Resize() {
    if (Width() != kSize) setWidth(kSize);
    if (Height() != kSize) setHeight(kSize);
}

void registerZkCommDlg() { host::registerControl<ZkCommDlg>("zkCommDlg", ZkCommDlg::kSize, ZkCommDlg::kSize); }
