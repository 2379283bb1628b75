#pragma once

#include <QStringList>

#include "core/texts.h"

namespace corvane::options {

/// The two VFO bands.
enum class Band { A, B };

/// Every list of the settings window. The band lists come in two runs of the same order, one
/// per band, so a band list is found by offset (bandList).
enum class List : int {
    Tot,
    Sql,
    Voice,
    DtmfSt,
    Vox,
    Abr,
    Ring,
    ScanRev,
    PttId,
    PttDelay,
    TdrAb,
    Pf1,
    Pf2,
    WtLed,
    RxLed,
    TxLed,
    MdfA,
    MdfB,
    TxpA,
    RToneA,
    TToneA,
    WnA,
    SftA,
    OffsetA,
    StepA,
    ScrA,
    OptSigA,
    SInfoA,
    SpMuteA,
    TxpB,
    RToneB,
    TToneB,
    WnB,
    SftB,
    OffsetB,
    StepB,
    ScrB,
    OptSigB,
    SInfoB,
    SpMuteB,
};
inline constexpr int kListCount = int(List::SpMuteB) + 1;

/// The lists of one VFO band, in the order of the band runs of List.
enum class BandField : int { Txp, RTone, TTone, Wn, Sft, Offset, Step, Scr, OptSig, SInfo, SpMute };
inline constexpr int kBandFieldCount = int(BandField::SpMute) + 1;

inline constexpr List bandList(Band band, BandField field) {
    return List((band == Band::A ? int(List::TxpA) : int(List::TxpB)) + int(field));
}

/// Every check box of the settings window.
enum class Check : int {
    Lock,
    Autolk,
    Bcl,
    Beep,
    Save,
    Comp,
    Radio,
    Ani,
    AlarmSound,
    AlarmVantorOld,
    Tdr,
    ChannMenu,
    ChannInit,
    ChannSyn,
};
inline constexpr int kCheckCount = int(Check::ChannSyn) + 1;

/// Every free text box of the settings window.
enum class TextBox : int { ChannTotal, FreqA, FreqB, MenuPwd, PvfoD0, PvfoD1, PvfoT0, PvfoT1 };
inline constexpr int kTextCount = int(TextBox::PvfoT1) + 1;

/// What the window needs to build a list: its control and caption label names, the caption,
/// and the entry it starts on.
struct ListInfo {
    const char* control;
    const char* label;  ///< nullptr: the list has no caption of its own
    Tr caption;
    int defaultIndex;
};
const ListInfo& listInfo(List list);
/// The entries of a list in index order, in one language.
QStringList listEntries(List list, bool langChn);
/// Number of entries of a list.
int listSize(List list);
/// True for the four CTCSS/DCS lists.
bool isToneList(List list);

/// A check box: control name, caption and the state it starts in.
struct CheckInfo {
    const char* control;
    Tr caption;
    bool defaultSet;
};
const CheckInfo& checkInfo(Check check);

/// A text box and its caption label (nullptr where the box has none of its own).
struct TextInfo {
    const char* control;
    const char* label;
};
const TextInfo& textInfo(TextBox box);

}  // namespace corvane::options
