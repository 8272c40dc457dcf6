// Register ".": the last insertion as vim keeps it, its special keys in it, and the keys that
// type it again.
#pragma once

#include "InsertRecord.h"
#include "RegisterStore.h"
#include "foundation/GrowArray.h"
#include "foundation/WideString.h"
#include "vocabulary/KeyStroke.h"

namespace tavik {

/// The text typed since the cursor last moved by a key of its own: characters, line breaks
/// and the text of registers inserted, with Backspace, Delete, Ctrl-T and Ctrl-D as the control
/// characters that stand for them.
void insertedText(const InsertRepeatRecord& record, RegisterStore& registers, WideString& out);

/// The keys that type text as insertedText wrote it: a line break is Enter, a control
/// character its key.
GrowArray<KeyStroke> insertedKeys(TextSpan text);

} // namespace tavik
