// The clipboard, UTF-8 to UTF-16, and the message filters of the dialog loop.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "display/memory/memory_display.h"
#include "tests/win32/dialog_probe.h"

using namespace j3;

namespace {

// ---- MultiByteToWideChar ---------------------------------------------------------------

struct ConversionCase {
  // Names the test as well as the row: it becomes the suffix of the parameterised test, so it must
  // be unique and hold letters, digits or underscores alone.
  const char* name;
  // Must hold no zero byte. The calls that pass -1 stop at the first zero, while the counted call
  // passes the full size, and the two results would no longer differ by exactly one.
  std::string utf8;
  std::u16string wide;  // empty: not UTF-8, nothing converted
};

// The counts are UTF-16 units, not characters or bytes: the Tamil word is 12 bytes and 4 units, so
// 5 with the zero, and the four-byte character is a surrogate pair, so 3. Of the bad inputs, C0 AF
// is a two-byte form of a slash, E0 AE lacks its third byte and ED A0 80 would be U+D800.
const ConversionCase kConversions[] = {
    {"Ascii", "I  AM\tx\r\n", u"I  AM\tx\r\n"},
    {"Tamil", "நான்", u"\u0BA8\u0BBE\u0BA9\u0BCD"},
    {"TwoBytes", "\xC3\xA9", u"\u00E9"},
    {"FourBytesAsAPair", "\xF0\x9F\x93\x96", u"\U0001F4D6"},
    {"LoneContinuation", "a\x80", u""},
    {"Overlong", "\xC0\xAF", u""},
    {"Truncated", "\xE0\xAE", u""},
    {"Surrogate", "\xED\xA0\x80", u""},
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing row instead
// of dumping the object.
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

class Conversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Conversion, CountsThenConvertsWithTheEndingZero) {
  const ConversionCase& c = GetParam();
  // A null buffer of size 0 asks for the count alone.
  const int needed = MultiByteToWideChar(CP_UTF8, 0, c.utf8.c_str(), -1, nullptr, 0);
  // An empty expectation means a rejected input, so a row for the valid empty string would not fit
  // here: it converts to the ending zero and needs 1.
  if (c.wide.empty()) {
    EXPECT_EQ(needed, 0);
    return;
  }
  // Must stop the test on failure, since the count sizes the buffer below and back() needs at
  // least one element.
  ASSERT_EQ(needed, static_cast<int>(c.wide.size()) + 1);
  // Filled with question marks so that a zero in the last place can only have come from the
  // conversion.
  std::vector<WCHAR> out(static_cast<std::size_t>(needed), u'?');
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, c.utf8.c_str(), -1, out.data(), needed), needed);
  EXPECT_EQ(std::u16string(out.data()), c.wide);
  EXPECT_EQ(out.back(), 0);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, c.utf8.c_str(), -1, out.data(), needed - 1), 0) << "one too few";
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, c.utf8.c_str(), static_cast<int>(c.utf8.size()), nullptr, 0), needed - 1)
      << "a counted length converts no ending zero";
}

INSTANTIATE_TEST_SUITE_P(Cases, Conversion, ::testing::ValuesIn(kConversions),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- the clipboard --------------------------------------------------------------------

HGLOBAL WideBlock(const std::u16string& text) {
  // The size is in bytes and includes the ending zero: "x" takes 4. The caller owns the block
  // until SetClipboardData accepts it.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(WCHAR));
  auto* wide = static_cast<WCHAR*>(GlobalLock(memory));
  std::memcpy(wide, text.c_str(), (text.size() + 1) * sizeof(WCHAR));
  GlobalUnlock(memory);
  return memory;
}

class Clipboard : public ::testing::Test {
 protected:
  // The display member is built before this body runs, so the pointer handed over refers to a
  // complete object.
  Clipboard() { SetDisplay(&display); }
  // A failed ASSERT can leave the clipboard open, which would make the next test's OpenClipboard
  // fail, so it is closed here too; when it is already closed the FALSE is ignored. The display is
  // unset while the member still exists.
  ~Clipboard() override {
    CloseClipboard();
    SetDisplay(nullptr);
  }
  MemoryDisplay display;
};

TEST_F(Clipboard, UnicodeTextReachesTheDisplayAsUtf8WithLfLines) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(OpenClipboard(nullptr)) << "one owner at a time";
  EXPECT_TRUE(EmptyClipboard());
  HGLOBAL block = WideBlock(u"I  WRITE\t\u0BA8\u0BBE\u0BA9\u0BCD\r\nIT\r\n\U0001F4D6");
  // Success hands the block to the clipboard, which is why this test doesn't free it.
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), block);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_EQ(display.clipboardWrites(), 1);
  // CR LF becomes LF, the double space and the tab survive, and the surrogate pair comes back as
  // one four-byte sequence.
  EXPECT_EQ(display.clipboardText(), "I  WRITE\tநான்\nIT\n\xF0\x9F\x93\x96");
}

TEST_F(Clipboard, NothingReachesTheDisplayUnopenedOrInAnotherFormat) {
  HGLOBAL block = WideBlock(u"x");
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), nullptr) << "not opened";
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_FALSE(CloseClipboard());
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(SetClipboardData(1 /* CF_TEXT */, block), nullptr);
  EXPECT_EQ(display.clipboardWrites(), 0);
  // Both refused calls left the block with the test, which has to free it; GlobalFree returns null
  // on success.
  EXPECT_EQ(GlobalFree(block), nullptr);
}

// ---- message filters ------------------------------------------------------------------

struct Filtered {
  std::vector<std::string> seen;
  HHOOK newer = nullptr;
  HHOOK older = nullptr;
  bool newerTakes = false;
};
// Global because a hook procedure is a plain function pointer and gets no context argument. The
// test and both filters share it.
Filtered filtered;

// Writes a line such as "newer down 67 to 10 ctrl". A window without a parent, here the dialog
// itself, is written as 0, and a negative GetKeyState means the key is down.
std::string Describe(const char* who, const MSG& msg) {
  const int id = msg.hwnd != nullptr && GetParent(msg.hwnd) != nullptr
                     ? static_cast<int>(GetWindowLongPtrA(msg.hwnd, GWLP_ID))
                     : 0;
  return std::string(who) + (msg.message == WM_KEYDOWN ? " down " : " up ") + std::to_string(msg.wParam) + " to " +
         std::to_string(id) + (GetKeyState(static_cast<int>(VK_CONTROL)) < 0 ? " ctrl" : "");
}

LRESULT CALLBACK NewerFilter(int code, WPARAM wParam, LPARAM lParam) {
  filtered.seen.push_back(Describe("newer", *reinterpret_cast<const MSG*>(lParam)));
  // A nonzero result claims the message: the older filter is not called and the dialog manager
  // doesn't act on the key.
  if (code == MSGF_DIALOGBOX && filtered.newerTakes) return 1;
  // The older filter runs from inside this call, so the newer one's line is always recorded first.
  return CallNextHookEx(filtered.newer, code, wParam, lParam);
}

LRESULT CALLBACK OlderFilter(int code, WPARAM wParam, LPARAM lParam) {
  filtered.seen.push_back(Describe("older", *reinterpret_cast<const MSG*>(lParam)));
  return CallNextHookEx(filtered.older, code, wParam, lParam);
}

constexpr int kA = 10, kC = 12;

int FocusId() { return GetFocus() != nullptr ? static_cast<int>(GetWindowLongPtrA(GetFocus(), GWLP_ID)) : 0; }

TEST(MessageFilter, SeesEachKeyBeforeTheDialogManagerNewestFirst) {
  filtered = {};
  auto session = ProbeSession("TESTDLG");
  // The order of installation matters: the hook installed last is called first.
  filtered.older = SetWindowsHookExA(WH_MSGFILTER, OlderFilter, nullptr, GetCurrentThreadId());
  filtered.newer = SetWindowsHookExA(WH_MSGFILTER, NewerFilter, nullptr, GetCurrentThreadId());
  ASSERT_NE(filtered.older, nullptr);
  ASSERT_NE(filtered.newer, nullptr);
  constexpr int kKeyboardHook = 2;  // WH_KEYBOARD: not a kind the layer has
  EXPECT_EQ(SetWindowsHookExA(kKeyboardHook, NewerFilter, nullptr, GetCurrentThreadId()), nullptr);

  session->key(DisplayKey::Tab);  // nothing focused yet: the dialog gets it, then A the focus
  EXPECT_EQ(Joined(filtered.seen),
            Joined({"newer down 9 to 0", "older down 9 to 0", "newer up 9 to 10", "older up 9 to 10"}));
  EXPECT_EQ(FocusId(), kA);

  filtered.seen.clear();
  session->key(DisplayKey::C, false, true);
  EXPECT_EQ(Joined(filtered.seen), Joined({"newer down 67 to 10 ctrl", "older down 67 to 10 ctrl",
                                           "newer up 67 to 10 ctrl", "older up 67 to 10 ctrl"}));

  // A filter that takes the Tab keeps it from the dialog manager: the focus stays.
  filtered.seen.clear();
  filtered.newerTakes = true;
  session->key(DisplayKey::Tab);
  EXPECT_EQ(Joined(filtered.seen), Joined({"newer down 9 to 10", "newer up 9 to 10"}));
  EXPECT_EQ(FocusId(), kA);
  filtered.newerTakes = false;
  // With the filter passing messages on again, the same key moves the focus from A to C, which
  // shows that the filter alone held it back.
  session->key(DisplayKey::Tab);
  EXPECT_EQ(FocusId(), kC);

  EXPECT_TRUE(UnhookWindowsHookEx(filtered.newer));
  // The handle is spent after the first removal, so a second one has to fail.
  EXPECT_FALSE(UnhookWindowsHookEx(filtered.newer));
  EXPECT_TRUE(UnhookWindowsHookEx(filtered.older));
  filtered.seen.clear();
  session->key(DisplayKey::Space);
  EXPECT_TRUE(filtered.seen.empty());
}

}  // namespace
