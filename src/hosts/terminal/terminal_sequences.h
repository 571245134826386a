#pragma once
#include <string_view>

// The control sequences the terminal host writes, each named once. CSI is
// ESC [, DCS ESC P, APC ESC _, ST (the string terminator) ESC \.
namespace sequence {

// Colours and attributes back to the terminal's defaults (SGR 0).
constexpr std::string_view kResetPen = "\x1b[0m";
// The cursor to the top left cell (CUP without arguments).
constexpr std::string_view kCursorHome = "\x1b[H";
// Every cell blank, in the current background (ED 2).
constexpr std::string_view kEraseScreen = "\x1b[2J";
// A blank screen in the terminal's own colours, cursor at the top left.
constexpr std::string_view kClearScreen = "\x1b[0m\x1b[H\x1b[2J";
// From the cursor to the end of its line blank, in the current background (EL 0).
constexpr std::string_view kEraseToLineEnd = "\x1b[K";

// The alternate screen, saving the cursor (xterm mode 1049), and back.
constexpr std::string_view kAlternateScreenOn = "\x1b[?1049h";
constexpr std::string_view kAlternateScreenOff = "\x1b[?1049l";
// The text cursor hidden and shown (DECTCEM).
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
// Writing past the last column goes on, or not, at the next line (DECAWM).
constexpr std::string_view kAutowrapOff = "\x1b[?7l";
constexpr std::string_view kAutowrapOn = "\x1b[?7h";

// Mouse reports: presses (1000), any motion (1003), SGR's decimal form (1006).
constexpr std::string_view kMouseReportsOn = "\x1b[?1000h\x1b[?1003h\x1b[?1006h";
constexpr std::string_view kMouseReportsOff = "\x1b[?1006l\x1b[?1003l\x1b[?1000l";

// A frame the terminal shows whole once it has it all (mode 2026).
constexpr std::string_view kBeginSynchronized = "\x1b[?2026h";
constexpr std::string_view kEndSynchronized = "\x1b[?2026l";
// Left and right margins may be set (DECLRMM, mode 69), and not.
constexpr std::string_view kLeftRightMarginsOn = "\x1b[?69h";
constexpr std::string_view kLeftRightMarginsOff = "\x1b[?69l";
// The left and right margins back to the whole width (DECSLRM without
// arguments; only while DECLRMM is set, else this saves the cursor).
constexpr std::string_view kWholeWidthMargins = "\x1b[s";
// The scroll region back to the whole screen (DECSTBM without arguments);
// this homes the cursor.
constexpr std::string_view kWholeScreenScrolls = "\x1b[r";

// Ends whatever a write cut short: CAN cancels a control sequence, ST ends
// a DCS, OSC or APC string (sixel or kitty picture data), which some
// terminals do not end on CAN. On a terminal in its ground state both do
// nothing.
constexpr std::string_view kEndCutShort = "\x18\x1b\\";

// Sixel images start at the screen's top left and never scroll it or move
// the cursor (DECSDM, mode 80), and back.
constexpr std::string_view kSixelDisplayModeOn = "\x1b[?80h";
constexpr std::string_view kSixelDisplayModeOff = "\x1b[?80l";

// Ends a DCS, OSC or APC string.
constexpr std::string_view kStringTerminator = "\x1b\\";

// Removes every picture kitty keeps apart from its cells.
constexpr std::string_view kKittyDeletePictures = "\x1b_Ga=d\x1b\\";

// Queries. Kitty's graphics protocol answers a one-pixel test picture;
// a mode report (DECRQM) tells whether the terminal has a mode; DECRQSS
// asks for the cursor style (DECSCUSR) now in force; the device attributes
// (DA1), which every terminal answers, go last so their answer ends the rest.
constexpr std::string_view kKittyGraphicsQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
constexpr std::string_view kSynchronizedModeQuery = "\x1b[?2026$p";
constexpr std::string_view kLeftRightMarginModeQuery = "\x1b[?69$p";
constexpr std::string_view kCursorStyleQuery = "\x1bP$q q\x1b\\";
constexpr std::string_view kDeviceAttributesQuery = "\x1b[c";

}  // namespace sequence
