// One entry per decoder of embedded data (and of the one property read from the X
// server, the desktop's XSETTINGS): decode arbitrary bytes and check that what
// comes back, if anything, is a consistent picture. A broken promise aborts, which
// both libFuzzer and the corpus replay report.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzBmp(const std::uint8_t* data, std::size_t size);
void FuzzCursor(const std::uint8_t* data, std::size_t size);
void FuzzIcon(const std::uint8_t* data, std::size_t size);
void FuzzDialogFont(const std::uint8_t* data, std::size_t size);
void FuzzXSettings(const std::uint8_t* data, std::size_t size);

// Whether the decoder gave a picture, for the replay's checks on the real files.
bool DecodesBmp(const std::uint8_t* data, std::size_t size);
bool DecodesCursor(const std::uint8_t* data, std::size_t size);
bool DecodesIcon(const std::uint8_t* data, std::size_t size);
bool DecodesDialogFont(const std::uint8_t* data, std::size_t size);
// The desktop's XSETTINGS bytes: whether they give Gdk/WindowScalingFactor.
bool DecodesXSettings(const std::uint8_t* data, std::size_t size);
