// Copying the text a motion or selection covers into a register, or letting the host copy it
// with its formatting.
#pragma once

#include "RegisterStore.h"
#include "config/Settings.h"
#include "document/Positions.h"
#include "document/TextDocument.h"

namespace tavik {

/// True when the host's own copy and paste stand in for the register: UseWordCopy is on and
/// the name is "*", or no name while DefaultWinClipboard is on.
bool usesHostClipboard(const Settings& settings, char name);

/// Puts the text of range into the named register as use says: linewise text ends in a line
/// break, characterwise text ends where the range ends, a block has one line per block line.
/// With the host clipboard the host copies the range and the store only records that copy; "_
/// keeps nothing. Fails when the host cannot copy or the text does not reach the clipboard.
Status storeRange(RegisterStore& store, const TextDocument& doc, MotionRange range, char name,
                  const Settings& settings, RegisterUse use);

} // namespace tavik
