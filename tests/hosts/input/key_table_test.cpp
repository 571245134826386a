/*
 * Checks how a key's name and the modifiers held with it become a pair of scan code and character.
 * A table built here by rule holds each key's four answers, plain and with Shift, Ctrl or Alt, and
 * the first test compares the translator with it row by row. The later tests start from a
 * character, which must lead back to itself through the key found for it, and from the written
 * tokens of a key script, where a key that gives no pair has to be an error that names the token.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "hosts/scripted/key_script.h"
#include "hosts/input/key_table.h"

namespace {
using Pair = std::optional<KeyPair>;
constexpr std::nullopt_t kNothing = std::nullopt;
// Takes ints so that the table can do sums on scan codes; each must fit in a byte, as the casts
// would cut a larger one without a word.
constexpr KeyPair P(int scan, int ch) {
  return {static_cast<uint8_t>(scan), static_cast<uint8_t>(ch)};
}

// An empty pair means that the BIOS gives nothing for that combination.
struct Row {
  std::string name;
  Pair plain, shift, ctrl, alt;
};

// The keyboard BIOS's answers, key by key, worked out from the keyboard's
// own rows of scan codes.
std::vector<Row> BiosRows() {
  std::vector<Row> rows;
  // Scan codes run on along a row of keys, so only the first is given: in the row from 0x10, 'e'
  // is third and gets 0x12. With Ctrl the character is the letter's place in the alphabet, 5 for
  // 'e'; with Alt it is 0 and the scan code stays.
  auto letters = [&](std::string keys, int first_scan) {
    for (char key : keys) {
      const int scan = first_scan++;
      rows.push_back({std::string(1, key), P(scan, key), P(scan, key - 'a' + 'A'),
                      P(scan, key - 'a' + 1), P(scan, 0)});
    }
  };
  letters("qwertyuiop", 0x10);
  letters("asdfghjkl", 0x1E);
  letters("zxcvbnm", 0x2C);

  // The two strings are read by the same index, so they must keep the same length and order.
  const std::string digits = "1234567890-=", shifted = "!@#$%^&*()_+";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const int scan = static_cast<int>(i) + 2;
    // In this row Ctrl gives a pair for 2, 6 and the minus sign alone.
    Pair ctrl = kNothing;
    if (digits[i] == '2') ctrl = P(scan, 0);
    if (digits[i] == '6') ctrl = P(scan, 0x1E);
    if (digits[i] == '-') ctrl = P(scan, 0x1F);
    // Alt gives this row scan codes of its own, from 0x78 for '1' to 0x83 for '='.
    rows.push_back({std::string(1, digits[i]), P(scan, digits[i]), P(scan, shifted[i]), ctrl,
                    P(0x78 + static_cast<int>(i), 0)});
  }
  struct Punctuation { char key, shifted; int scan; Pair ctrl; };
  for (const Punctuation& p : {Punctuation{'[', '{', 0x1A, P(0x1A, 0x1B)},
                               Punctuation{']', '}', 0x1B, P(0x1B, 0x1D)},
                               Punctuation{';', ':', 0x27, kNothing},
                               Punctuation{'\'', '"', 0x28, kNothing},
                               Punctuation{'`', '~', 0x29, kNothing},
                               Punctuation{'\\', '|', 0x2B, P(0x2B, 0x1C)},
                               Punctuation{',', '<', 0x33, kNothing},
                               Punctuation{'.', '>', 0x34, kNothing},
                               Punctuation{'/', '?', 0x35, kNothing}}) {
    // No punctuation key has an Alt pair, which is why "A-[" and "A-;" are refused further down.
    rows.push_back({std::string(1, p.key), P(p.scan, p.key), P(p.scan, p.shifted), p.ctrl, kNothing});
  }
  rows.push_back({"Space", P(0x39, ' '), P(0x39, ' '), P(0x39, ' '), P(0x39, ' ')});
  rows.push_back({"Enter", P(0x1C, 13), P(0x1C, 13), P(0x1C, 10), kNothing});
  rows.push_back({"Esc", P(0x01, 27), P(0x01, 27), P(0x01, 27), kNothing});
  // Shift+Tab keeps Tab's scan code and differs only in its character, 0 in place of 9.
  rows.push_back({"Tab", P(0x0F, 9), P(0x0F, 0), kNothing, kNothing});
  rows.push_back({"Backspace", P(0x0E, 8), P(0x0E, 8), P(0x0E, 0x7F), kNothing});
  // Each modifier has its own run of ten codes: F1 gives 0x3B, 0x54, 0x5E and 0x68, F10 gives
  // 0x44, 0x5D, 0x67 and 0x71. F11 and F12 lie outside these runs and have rows of their own.
  for (int f = 1; f <= 10; ++f) {
    rows.push_back({"F" + std::to_string(f), P(0x3A + f, 0), P(0x53 + f, 0), P(0x5D + f, 0),
                    P(0x67 + f, 0)});
  }
  rows.push_back({"F11", P(0x85, 0), P(0x87, 0), P(0x89, 0), P(0x8B, 0)});
  rows.push_back({"F12", P(0x86, 0), P(0x88, 0), P(0x8A, 0), P(0x8C, 0)});
  struct Cursor { const char* name; int scan; Pair ctrl; };
  for (const Cursor& c : {Cursor{"Home", 0x47, P(0x77, 0)}, Cursor{"Up", 0x48, kNothing},
                          Cursor{"PgUp", 0x49, P(0x84, 0)}, Cursor{"Left", 0x4B, P(0x73, 0)},
                          Cursor{"Right", 0x4D, P(0x74, 0)}, Cursor{"End", 0x4F, P(0x75, 0)},
                          Cursor{"Down", 0x50, kNothing}, Cursor{"PgDn", 0x51, P(0x76, 0)},
                          Cursor{"Ins", 0x52, kNothing}, Cursor{"Del", 0x53, kNothing}}) {
    rows.push_back({c.name, P(c.scan, 0), P(c.scan, 0), c.ctrl, kNothing});
  }
  rows.push_back({"PrtSc", kNothing, kNothing, P(0x72, 0), kNothing});
  rows.push_back({"Break", kNothing, kNothing, kCtrlBreakPair, kNothing});
  return rows;
}

TEST(KeyTable, EveryKeyWithEveryModifierGivesTheBiosPair) {
  const std::vector<Row> rows = BiosRows();
  // 26 letters, 12 digit-row keys, 9 punctuation keys, 5 named keys, 12 function keys, 10 cursor
  // keys, PrtSc and Break.
  ASSERT_EQ(rows.size(), 76u);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(TranslateKey(row.name, {}), row.plain);
    EXPECT_EQ(TranslateKey(row.name, {.shift = true}), row.shift);
    EXPECT_EQ(TranslateKey(row.name, {.ctrl = true}), row.ctrl);
    EXPECT_EQ(TranslateKey(row.name, {.alt = true}), row.alt);
    // Alt wins over Ctrl, Ctrl over Shift.
    EXPECT_EQ(TranslateKey(row.name, {.shift = true, .ctrl = true}), row.ctrl);
    EXPECT_EQ(TranslateKey(row.name, {.shift = true, .ctrl = true, .alt = true}), row.alt);
  }
}

TEST(KeyTable, UnknownNamesHaveNoPair) {
  // Names are matched by case: "Home" and "q" are keys, "home" and "Q" are not.
  for (const char* name : {"", "F13", "Enter2", "home", "Q"}) {
    EXPECT_EQ(TranslateKey(name, {}), kNothing) << name;
  }
}

TEST(KeyTable, EveryPrintableCharacterIsTypedBySomeKey) {
  for (int c = ' '; c <= '~'; ++c) {
    SCOPED_TRACE(c);
    const auto typed = KeyForCharacter(static_cast<char>(c));
    ASSERT_TRUE(typed.has_value());
    const auto pair = TranslateKey(typed->key_name, {.shift = typed->shift});
    ASSERT_TRUE(pair.has_value());
    EXPECT_EQ(pair->ch, c);
  }
  EXPECT_FALSE(KeyForCharacter('\x7F').has_value());
}

TEST(KeyTokens, ModifiersAndNamesBecomePairs) {
  struct Case { const char* token; KeyPair pair; };
  // A shifted character stands for its key with Shift held, so "A" and "S-a" give the same pair.
  // In "A-!" Alt wins over that Shift, and the answer is Alt+1, 0x78.
  for (const Case c : {Case{"A-x", P(0x2D, 0)}, Case{"C-PgUp", P(0x84, 0)},
                       Case{"S-Tab", P(0x0F, 0)}, Case{"A-9", P(0x80, 0)},
                       Case{"C-Break", kCtrlBreakPair}, Case{"Comma", P(0x33, ',')},
                       Case{"A", P(0x1E, 'A')}, Case{"S-a", P(0x1E, 'A')},
                       Case{"!", P(0x02, '!')}, Case{"A-!", P(0x78, 0)}, Case{"C-2", P(0x03, 0)},
                       Case{"F12", P(0x86, 0)}, Case{"\\", P(0x2B, '\\')}}) {
    std::string error;
    EXPECT_EQ(KeyTokenPair(c.token, error), c.pair) << c.token;
    EXPECT_EQ(error, "") << c.token;
  }
}

// Keys that keyboard function 00h gives nothing for are refused by name.
TEST(KeyTokens, KeysTheBiosDropsAreRefused) {
  for (const char* token : {"A-Enter", "C-Up", "A-Up", "C-Down", "C-Tab", "A-Tab", "A-[",
                            "A-Backspace", "C-1", "A-Esc", "C-Ins", "C-Del", "A-;", "Break",
                            "PrtSc", "F13", "S-"}) {
    std::string error;
    EXPECT_FALSE(KeyTokenPair(token, error).has_value()) << token;
    EXPECT_NE(error.find(std::string("'") + token + "'"), std::string::npos) << error;
    // The token must also fail a whole script, even after a key that is good.
    EXPECT_NE(ParseKeyScript(std::string("Enter ") + token, false).error, "") << token;
  }
}
}  // namespace
