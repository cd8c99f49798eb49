// Every text the user sees, in UTF-8. wx would read a narrow literal in the C locale, so the
// dialogs turn these into wxString with Utf8() only.
#pragma once

#include <wx/string.h>

namespace pylo::texts {

// Main dialog.
inline constexpr char kCaption[] = "เครื่องมือช่วยติดตั้ง dorv pylo agent v.01";
inline constexpr char kExitButton[] = "ออกจากโปรแกรม";
inline constexpr char kShowFilesButton[] = "แสดงไฟล์สำหรับติดตั้ง";
// Three lines joined by CR LF, no line break after the last.
inline constexpr char kIntro[] =
    "เครื่องมือนี้ใช้สำหรับคอมพิวเตอร์ที่เชื่อมต่อกับเครือข่ายใดๆ อยู่เท่านั้น\r\n"
    "หากไม่เชื่อมต่อเครือข่าย โปรแกรมจะทำงานเป็นเวลานานและไม่สามารถให้บริการไฟล์ติดตั้ง\r\n"
    "การดาวน์โหลดไฟล์ติดตั้งจากโปรแกรมต้องใช้เว็บบราวเซอร์หลัก (default web browser) ที่ไม่กำหนดค่าพร๊อกซี่";
// The bar's name for screen readers (checking the network); it is not drawn.
inline constexpr char kProgressName[] = "การตรวจสอบเครือข่าย";
// Placeholders of the hidden controls; nobody sees them.
inline constexpr char kLinkPlaceholder1[] = "MfcLink1";
inline constexpr char kLinkPlaceholder2[] = "MfcLink2";
inline constexpr char kLinkPlaceholder3[] = "MfcLink3";
inline constexpr char kStaticPlaceholder[] = "Static";

// About box and its menu item.
inline constexpr char kAboutItem[] = "&About pyloTools...";
inline constexpr char kAboutCaption[] = "About pyloTools";
inline constexpr char kAboutVersion[] = "pyloTools, Version 1.0";
inline constexpr char kAboutCopyright[] = "Copyright (C) 2026";
inline constexpr char kOk[] = "OK";

inline wxString Utf8(const char* text) { return wxString::FromUTF8(text); }

}  // namespace pylo::texts
