// Every text the user sees, in UTF-8, and nowhere else: the dialogs turn them into wxString with
// Utf8() (utf8_text.h); the result presentation, which knows nothing of wx, takes them as they are.
// The two that Windows' resources show too, the About item and the copyright line, are written in
// resource_texts.h, which the resource scripts read as well.
#pragma once

#include "pylo_version.h"
#include "resource_texts.h"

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
// The text box's name for screen readers (explanation): its text is its content, not its name.
inline constexpr char kIntroName[] = "คำอธิบาย";

// What a probe run's outcome shows: the network label, the line above the links, the message
// that replaces the introductory text when no server answered.
inline constexpr char kNoNetworkLabel[] = "ไม่สามารถเชื่อมต่อเครือข่าย ";
inline constexpr char kIntranetLabel[] = "เครือข่ายภายใน ";
inline constexpr char kInternetLabel[] = "เครือข่ายภายนอก ";
inline constexpr char kInstruction[] = "กรุณาดาวน์โหลดและติดตั้งไฟล์ตามลำดับ";
inline constexpr char kFailureMessage[] = "ไฟล์ติดตั้งไม่สามารถให้บริการได้เนื่องจากไม่สามารถใช้เครือข่ายคอมพิวเตอร์";
// The three download links in the order they are installed: each link's text, and its tooltip,
// which the file's name follows.
inline constexpr char kAgentLink[] = "โปรแกรม pylo agent";
inline constexpr char kAgentTooltip[] = "กรุณาติดตั้งเป็นลำดับแรก ";
inline constexpr char kInterfaceLink[] = "โปรแกรม dorv's pylo interface";
inline constexpr char kInterfaceTooltip[] = "กรุณาติดตั้งเป็นลำดับที่สอง ";
inline constexpr char kManualLink[] = "คู่มือการติดตั้งและใช้งาน";
inline constexpr char kManualTooltip[] = "กรุณาอ่านคู่มือก่อนติดตั้ง ";

// About box and its menu item.
inline constexpr char kAboutItem[] = PYLO_TEXT_ABOUT_ITEM;
inline constexpr char kAboutCaption[] = "About pyloTools";
// The project's version, as major.minor: "pyloTools, Version 1.0" for every 1.0 release.
inline constexpr char kAboutVersion[] = "pyloTools, Version " PYLO_VERSION_MAJOR_MINOR;
inline constexpr char kAboutCopyright[] = PYLO_TEXT_COPYRIGHT;
inline constexpr char kOk[] = "OK";

// The details of the network check: the menu item, the window and its report. The report is in
// Thai with the technical words a help desk searches for in English, in parentheses.
inline constexpr char kDetailsItem[] = "รายละเอียดการตรวจสอบเครือข่าย...";
inline constexpr char kDetailsCaption[] = "รายละเอียดการตรวจสอบเครือข่าย";
inline constexpr char kDetailsName[] = "ผลการตรวจสอบ";  // the report's name for screen readers
inline constexpr char kCopyButton[] = "คัดลอก";
inline constexpr char kCloseButton[] = "ปิด";
inline constexpr char kCopyFailed[] = "คัดลอกไม่ได้: โปรแกรมอื่นใช้คลิปบอร์ดอยู่ (the clipboard could not be opened)";
inline constexpr char kReportNoCheck[] = "ยังไม่ได้ตรวจสอบเครือข่าย (no check has run yet)";
inline constexpr char kReportCheckedAt[] = "เวลาที่ตรวจสอบ (checked at): ";
inline constexpr char kReportIntranet[] = "เครื่องแม่ข่ายเครือข่ายภายใน (intranet)";
inline constexpr char kReportInternet[] = "เครื่องแม่ข่ายเครือข่ายภายนอก (internet)";
inline constexpr char kReportPort[] = "พอร์ต (port)";
inline constexpr char kReportVerdict[] = "ผล: ";
inline constexpr char kReportAnswered[] = "ตอบกลับด้วยสถานะ (HTTP status) ";
inline constexpr char kReportChecking[] = "กำลังตรวจสอบ (checking)";
inline constexpr char kReportStopped[] = "หยุดก่อนเชื่อมต่อ (stopped)";
inline constexpr char kReportUnresolved[] = "หาที่อยู่ของเครื่องแม่ข่ายไม่พบ (unresolved): ";
inline constexpr char kReportAttempt[] = "ครั้งที่ ";
inline constexpr char kReportConnected[] = "เชื่อมต่อได้ (connected) ";
inline constexpr char kReportNotConnected[] = "เชื่อมต่อไม่ได้ (not connected) ";
inline constexpr char kReportStatus[] = "สถานะ (status) ";
inline constexpr char kReportExchange[] = "การรับส่ง (exchange) ";
inline constexpr char kReportAfterOutcome[] = " [หลังแสดงผลแล้ว (after the outcome)]";
inline constexpr char kReportRefused[] = "ปฏิเสธการเชื่อมต่อ (connection refused)";
inline constexpr char kReportTimedOut[] = "หมดเวลา (timed out)";
inline constexpr char kReportUnreachable[] = "ไปไม่ถึงเครื่องแม่ข่าย (host unreachable)";
inline constexpr char kReportReset[] = "การเชื่อมต่อถูกตัด (connection reset)";
inline constexpr char kReportNoStatus[] = "ไม่มีบรรทัดสถานะ (no status line)";
inline constexpr char kReportTooSlow[] = "ตอบช้าเกินกำหนด (too slow)";
inline constexpr char kReportSystemError[] = "ข้อผิดพลาดของระบบ (system error) ";
// The likely cause of the outcome and the one next step, the report's lead; the English words in
// parentheses are those of pylo-probe --json's "cause".
inline constexpr char kReportCause[] = "สาเหตุ (cause): ";
inline constexpr char kReportNextStep[] = "สิ่งที่ควรทำต่อ (next step): ";
inline constexpr char kCauseNotKnownYet[] = "ยังไม่ทราบ กำลังตรวจสอบอยู่ (not known yet)";
inline constexpr char kCauseAnswered[] = "เครื่องแม่ข่ายตอบกลับ (answered)";
inline constexpr char kCauseNoNetwork[] = "เครื่องนี้ไม่ได้เชื่อมต่อเครือข่าย (no-network)";
inline constexpr char kCauseNoRoute[] = "เครื่องนี้ไม่มีเส้นทางไปยังเครื่องแม่ข่าย (no-route)";
inline constexpr char kCauseFiltered[] = "ไม่มีการตอบรับเลย อาจถูกไฟร์วอลล์กั้นไว้ (filtered)";
inline constexpr char kCauseUnreachable[] = "อุปกรณ์ระหว่างทางแจ้งว่าไปไม่ถึงเครื่องแม่ข่าย (unreachable)";
inline constexpr char kCauseRefused[] = "เครื่องแม่ข่ายเปิดอยู่ แต่บริการเว็บไม่ทำงาน (refused)";
inline constexpr char kCauseServerError[] = "เชื่อมต่อได้ แต่เครื่องแม่ข่ายตอบไม่สมบูรณ์ (server-error)";
inline constexpr char kCauseUnresolved[] = "หาที่อยู่ของเครื่องแม่ข่ายไม่พบ (unresolved)";
inline constexpr char kCauseUnknown[] = "ไม่ทราบสาเหตุ (unknown)";
inline constexpr char kStepWait[] = "รอให้การตรวจสอบเสร็จก่อน (wait for the check to end)";
inline constexpr char kStepNone[] = "ไม่ต้องทำอะไร (none)";
inline constexpr char kStepNoNetwork[] =
    "เสียบสายแลนหรือเชื่อมต่อ Wi-Fi แล้วเปิดโปรแกรมนี้ใหม่ (connect the network cable or Wi-Fi, then start the "
    "program again)";
inline constexpr char kStepNoRoute[] =
    "เชื่อมต่อเครือข่ายขององค์กร หรือ VPN ขององค์กร (connect to the organisation's network or its VPN)";
inline constexpr char kStepFiltered[] = "แจ้งผู้ดูแลเครือข่าย: อาจเป็นไฟร์วอลล์ หรือต่อผิดเครือข่าย (the network's "
                                        "administrators: a firewall or the wrong network)";
inline constexpr char kStepUnreachable[] = "แจ้งผู้ดูแลเครือข่าย (the network's administrators)";
inline constexpr char kStepServer[] = "แจ้งผู้ดูแลเครื่องแม่ข่าย (the server's administrators)";
inline constexpr char kStepUnresolved[] = "แจ้งผู้ที่จัดทำโปรแกรมชุดนี้ (whoever built this copy)";
inline constexpr char kStepUnknown[] = "แจ้งฝ่ายช่วยเหลือ พร้อมรายงานนี้ (the help desk, with this report)";
// This computer's part of the report, and where each server was reached from.
inline constexpr char kReportThisComputer[] = "เครื่องนี้ (this computer)";
inline constexpr char kReportInterface[] = "ส่วนเชื่อมต่อเครือข่าย (interface) ";
inline constexpr char kReportNoInterface[] = "ไม่มีส่วนเชื่อมต่อเครือข่ายอื่นนอกจาก loopback (no interface but loopback)";
inline constexpr char kReportNoAddress[] = "ไม่มีที่อยู่ (no address)";
inline constexpr char kReportDefaultRoute[] = "เส้นทางหลัก (default route): ";
inline constexpr char kReportYes[] = "มี (yes)";
inline constexpr char kReportNone[] = "ไม่มี (none)";
inline constexpr char kReportUnknown[] = "ไม่ทราบ (unknown)";
inline constexpr char kReportInterfacesUnknown[] = "ส่วนเชื่อมต่อเครือข่าย (interfaces): ไม่ทราบ (unknown)";
inline constexpr char kReportReachedFrom[] = "ต่อจาก (reached from): ";
inline constexpr char kReportVia[] = " ทาง (via) ";
inline constexpr char kReportNoRoute[] = "ไม่มีเส้นทาง (no route)";

}  // namespace pylo::texts
