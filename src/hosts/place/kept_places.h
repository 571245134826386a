#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "hosts/place/reader_place.h"

// Where the reader was when it last ended on an issue, by the digest of
// the bytes: one line "DIGEST PLACE" each in the file
// $XDG_STATE_HOME/ormnews/places (~/.local/state/ormnews/places without it).
// Keeping is best effort and silent: a place that cannot be kept is lost.
std::string KeptPlacesPath();
std::optional<ReaderPlace> KeptPlace(const std::string& path, std::string_view digest);
// Keeps the place (none: forgets the issue's), the newest last; the file
// holds a bounded number of issues.
void KeepPlace(const std::string& path, std::string_view digest, const std::optional<ReaderPlace>& place);
