#pragma once
#include <cstdint>
#include <string_view>

// The console: a text window on the 80x25 screen with its own cursor and
// attribute. Positions are 1-based; the window's are relative to it.
void StartConsole();

uint8_t& ConsoleAttr();
bool& ConsoleBreakCheck();

void ConsoleWindow(int left, int top, int right, int bottom);
void ConsoleClear();
void ConsoleInsertLine();
void ConsoleDeleteLine();
void ConsoleGoto(int column, int row);
void ConsoleBackground(uint8_t colour);
void ConsoleWrite(std::string_view text);
void ConsoleWrite(long number);
void ConsoleWriteLine(std::string_view text = {});
void ConsoleDelay(uint32_t delay_ms);
bool ConsoleKeyPressed();
uint8_t ConsoleReadKey();
// The console window's bottom row, 0-based, as the runtime keeps it.
uint8_t ConsoleWindowBottom();
