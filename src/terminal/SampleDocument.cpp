/*
 * Fills a given in-memory document with a tutorial held in the source. The paragraphs are joined
 * into one string and set as the main story in a single call; then the dagger's place in that
 * string is marked as a field and a run of paragraphs is turned into table cells. These later
 * steps find their targets by offset and by paragraph number, so they need the main text in place
 * first and depend on the array's order. A short footnotes story is set last. The results of the
 * document calls are discarded, so one that fails does not stop those after it.
 */
#include "SampleDocument.h"
#include "memoryhost/MemoryDocument.h"

#include <string>
#include <vector>

namespace tavik {

namespace {

// Paragraphs of the sample; paragraphs kTableFirst..kTableLast become table cells and
// the dagger becomes a field.
const char16_t* const kParagraphs[] = {
    u"Welcome to Tavik",
    u"Tavik makes the word processor obey the vi editing language. This window plays the "
    u"word processor: the text lives in its document, and every command you type reads and "
    u"edits it through the same calls the word processor offers, so formatting, fields, "
    u"tables and undo keep working.",
    u"You are in NORMAL mode. Move with h, j, k and l, by words with w, b and e, to the start "
    u"and end of a line with 0 and $, and by sentences and paragraphs with ( ) { and }. A "
    u"count repeats a motion: 3w moves three words.",
    u"Long paragraphs such as this one wrap over several screen lines. With the WinWordWrap "
    u"setting on, as it is at first, j and k move by the lines you see, as the arrow keys do, "
    u"and gj and gk by whole paragraphs. H, M and L go to "
    u"the top, middle and bottom of the screen. Ctrl-E and Ctrl-Y scroll by a line, Ctrl-F "
    u"and Ctrl-B by a screen, and zt, zz and zb put the cursor's line at the top, the middle "
    u"or the bottom.",
    u"Things to try",
    u"1. Press i, type some words and press Esc to come back to NORMAL mode.",
    u"2. Type dw to delete a word, then u to take it back and Ctrl-R to do it again.",
    u"3. Type v, move, and see the selection grow; y copies it and p puts it back. Ctrl-Q "
    u"selects a block of columns instead. The selection ends before the cursor, as the word "
    u"processor's does; a line set selection=inclusive in the startup file (.tavikwrc) takes "
    u"in the character under the cursor too, as vim does.",
    u"4. Type dap to delete a paragraph, then . to repeat that on the next one.",
    u"5. Record a macro with qa, type some commands, stop with q and replay it with @a.",
    u"6. Click with the mouse to move the cursor; drag to select in VISUAL mode.",
    u"The table below is made of cells; the bar marks the end of each cell.",
    u"Key",
    u"What it does",
    u"w",
    u"next word",
    u"dd",
    u"delete a line",
    u"The mark \u2020 in this sentence is a field that covers several positions of the "
    u"document; w, x and the other commands treat it as one character.",
    u"Keys that the word processor keeps for itself pass straight to it: Ctrl-C copies the "
    u"selection, Ctrl-X cuts it, Ctrl-V pastes and Ctrl-Z undoes, exactly as without Tavik. "
    u"The settings decide which Ctrl keys and function keys pass.",
    u"This terminal front end adds keys of its own: F1 lists them, F2 saves the document to "
    u"its file, F6 goes to the next open document, and F10 closes the document, asking first "
    u"when it has unsaved changes. The program ends when the last document is closed.",
    u"The sample has no file of its own. Start tavik with a file name to edit that file; a "
    u"file that does not exist yet opens empty and is created when you save it.",
    u"More to read",
    u"Operators combine with every motion and text object: c changes, d deletes, y copies, "
    u"> and < indent, gu and gU change case, and ~ toggles the case of the character under "
    u"the cursor. Text objects select a word (iw, aw), a sentence (is, as), a paragraph (ip, "
    u"ap) or the text inside quotes and brackets (i\", a(, i{).",
    u"Marks remember places: ma sets mark a, 'a goes back to its line and `a to its exact "
    u"position. Ctrl-O and Ctrl-I walk back and forth through the places you jumped from.",
    u"Registers hold text: \"ayy copies a line into register a, \"ap puts it, and an upper-case "
    u"register name appends. The unnamed register follows every delete and yank.",
    u"Searches use patterns: /word finds the next occurrence, ?word the previous one, n and N "
    u"repeat the search, and * and # look for the word under the cursor.",
    u"This is the last paragraph of the sample. Press G to come here from anywhere and gg to "
    u"go back to the top.",
};

// Paragraph numbers count from 1, unlike array indices: "Welcome to Tavik" is 1, "Key" is 13 and
// "delete a line" is 18, which are indices 12 to 17 in the array. Adding or removing a paragraph
// above the table shifts both constants; adding one inside it shifts only kTableLast.
constexpr int32_t kTableFirst = 13;
constexpr int32_t kTableLast = 18;

} // namespace

void buildSampleDocument(MemoryDocument& document) {
    std::u16string text;
    for (const char16_t* paragraph : kParagraphs) {
        // The break goes before each paragraph except the first, so the text does not end with an
        // extra empty paragraph. The first is recognised by the text still being empty, so the
        // array must not begin with an empty string: the next entry would then get no break
        // either, and the table's paragraph numbers would be off by one.
        text += text.empty() ? u"" : u"\n";
        text += paragraph;
    }
    // An offset in UTF-16 units into the joined text, each break counting as one: the first
    // paragraph has 16 units, so the second starts at 17. Searching for it lets the field follow
    // edits to earlier paragraphs. The first dagger found is the one used, so the array needs to
    // contain one, and no earlier paragraph may have another.
    size_t fieldAt = text.find(u'\u2020');
    (void)document.setStoryText(story::kMainText,
                                TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    (void)document.markField(story::kMainText, static_cast<TextPos>(fieldAt), 12);
    // Both bounds are inclusive. Passing the same number twice makes each paragraph a cell of its
    // own, six in all.
    for (int32_t cell = kTableFirst; cell <= kTableLast; ++cell) {
        (void)document.makeCell(story::kMainText, cell, cell);
    }
    (void)document.setStoryText(story::kFootnotes,
                                u"A footnote lives in a story of its own, apart from the main "
                                u"text."_ts);
}

} // namespace tavik
