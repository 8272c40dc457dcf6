// The row table against a plain list of rows: seeded shifts at places going down, up and back,
// with rows set, loaded, inserted, erased and cut off between them, each read as the list has it.
#include "document/RowTable.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace tavik {
namespace {

// Each operation is done on the table and, in the simplest way, on the vector. Three of the eight
// draws are shifts, so that they pile up between the other changes.
TEST(RowTableTest, EveryRowReadsAsAfterShiftsMadeOneByOne) {
    std::mt19937 random(7);
    RowTable table;
    std::vector<LineEntry> rows;
    for (int step = 0; step < 20000; ++step) {
        const auto size = static_cast<uint32_t>(rows.size());
        const auto at = size == 0 ? 0u : static_cast<uint32_t>(random() % size);
        // Starts are random and need not ascend, so the table is tested without any help from
        // their order.
        const auto start = static_cast<TextPos>(random() % 100000);
        const auto length = static_cast<int32_t>(1 + random() % 50);
        switch (random() % 8) {
        case 0:
        case 1:
        case 2: {
            // Gives -3 to 3, zero included. The shift takes in the row at the given place, and on
            // an empty table it must do nothing.
            const auto delta = static_cast<int32_t>(random() % 7) - 3;
            table.shiftFrom(at, delta);
            for (uint32_t i = at; i < size; ++i) {
                rows[i].start += delta;
            }
            break;
        }
        case 3:
            ASSERT_TRUE(table.push(LineEntry{start, length}));
            rows.push_back(LineEntry{start, length});
            break;
        case 4:
            if (size > 0) {
                table.set(at, LineEntry{start, length});
                rows[at] = LineEntry{start, length};
            }
            break;
        case 5:
            // The place is an existing row, or 0 in an empty table; adding at the end is left to
            // push.
            ASSERT_TRUE(table.insertAt(at, LineEntry{start, length}));
            rows.insert(rows.begin() + at, LineEntry{start, length});
            break;
        case 6: {
            const auto n = static_cast<uint32_t>(random() % 4);
            table.eraseRange(at, n);
            // The count may be 0 or run past the end. With 5 rows, erasing 3 from row 4 removes
            // just that one, and the table must clip as the vector's side does.
            rows.erase(rows.begin() + at, rows.begin() + std::min(at + n, size));
            break;
        }
        default:
            // Happens about once in 64 steps, which lets the table grow in between.
            if (random() % 8 == 0) {
                ASSERT_TRUE(table.resize(at));
                rows.resize(at);
            }
            break;
        }
        ASSERT_EQ(table.count(), rows.size());
        for (uint32_t i = 0; i < rows.size(); ++i) {
            ASSERT_EQ(table[i].start, rows[i].start) << "row " << i << " at step " << step;
            ASSERT_EQ(table[i].length, rows[i].length) << "row " << i << " at step " << step;
        }
    }
}

} // namespace
} // namespace tavik
