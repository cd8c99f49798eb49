// The main dialog's and the About box's layouts in dialog units of their 8-point sans font:
// every control's id, place and size, in creation order, which is also the tab order.
#pragma once

namespace pylo {

// Control ids of the main dialog, as its users and tests know them.
enum ControlId : int {
    kIdOk = 1,  // the exit button; also the About box's OK button
    kIdShowFiles = 1000,
    kIdLinkAgent = 1001,
    kIdEditIntro = 1002,
    kIdProgress = 1003,
    kIdStaticNetwork = 1004,
    kIdLinkInterface = 1005,
    kIdLinkManual = 1006,
    kIdStaticInstruction = 1007,
    kIdStaticContact = 1008,
    kIdGroupBox = -1,  // no id of its own
};

// The About command the dialog adds to its system menu; the low four bits of a system command
// are the system's own, so a command is compared after masking them off.
constexpr unsigned kIdmAboutBox = 0x0010;
// The details of the network check, the item before About: the next multiple of 16, outside the
// About command's 16 .. 31 and far below the system's own commands (0xF000 and up).
constexpr unsigned kIdmCheckDetails = 0x0020;
constexpr unsigned kSysCommandMask = 0xFFF0;

struct DialogUnits {
    int x, y, width, height;
};

struct ControlPlace {
    int id;
    DialogUnits place;
};

constexpr DialogUnits kMainDialogSize{0, 0, 320, 200};

constexpr ControlPlace kMainDialogControls[] = {
    {kIdOk, {233, 179, 79, 14}},
    {kIdShowFiles, {113, 144, 84, 18}},
    {kIdLinkAgent, {120, 70, 81, 12}},
    {kIdEditIntro, {14, 31, 292, 36}},
    {kIdProgress, {7, 170, 306, 7}},
    {kIdGroupBox, {7, 7, 306, 160}},
    {kIdStaticNetwork, {7, 182, 149, 11}},
    {kIdStaticInstruction, {12, 21, 294, 13}},
    {kIdLinkInterface, {119, 92, 116, 12}},
    {kIdLinkManual, {121, 48, 78, 12}},
    {kIdStaticContact, {15, 75, 290, 14}},
};

constexpr DialogUnits kAboutDialogSize{0, 0, 170, 62};
constexpr DialogUnits kAboutIcon{14, 14, 21, 20};
constexpr DialogUnits kAboutVersionLine{42, 14, 114, 8};
constexpr DialogUnits kAboutCopyrightLine{42, 26, 114, 8};
constexpr DialogUnits kAboutOk{113, 41, 50, 14};

// The details window: the report, then Copy and Close.
enum DetailsControlId : int { kIdDetailsReport = 1100, kIdDetailsCopy = 1101, kIdDetailsClose = 1102 };
constexpr DialogUnits kDetailsDialogSize{0, 0, 300, 190};
constexpr DialogUnits kDetailsReport{7, 7, 286, 156};
constexpr DialogUnits kDetailsCopy{189, 169, 50, 14};
constexpr DialogUnits kDetailsClose{243, 169, 50, 14};

}  // namespace pylo
