/*
** The copied rows' text: cells joined by tabs, a cell's own tab, CR and LF
** as blanks, lines ended by CR LF, the price without its padding; the
** text's size from the number of lines, refused where it would overflow,
** and every write held to the room given.  Texts are written into room
** followed by guard units, so that a write past the room shows as a
** changed guard.
*/
#include "clip_text.h"

#include <gtest/gtest.h>

#include <stdint.h>

#include <string>
#include <vector>

namespace {

const wchar_t GUARD = L'#';
const size_t GUARD_UNITS = 4;

/* Room for size units and the guards after them. */
struct Room {
    explicit Room(size_t size) : units(size + GUARD_UNITS, GUARD) { StartClipText(&clip, units.data(), size); }
    std::wstring Text() const { return std::wstring(clip.text, clip.length); }
    void ExpectGuardsAndNul() const
    {
        for (size_t k = clip.size; k < units.size(); k++)
            EXPECT_EQ(units[k], GUARD) << "written past the text's " << clip.size << " units";
        EXPECT_EQ(clip.text[clip.length], L'\0');
    }
    std::vector<wchar_t> units;
    ClipText clip;
};

/* The narrow test texts are ASCII, shown in a failure as they are. */
std::string Narrow(const std::wstring& wide)
{
    return std::string(wide.begin(), wide.end());
}

TEST(ClipText, CellsJoinByTabsAndKeepTheirOwnTabsAndLineBreaksAsBlanks)
{
    struct CellCase {
        const wchar_t* cell;
        const wchar_t* added;   /* as the line's second cell */
    };
    const CellCase cases[] = {
        { L"IBM", L"\tIBM" },
        { L"", L"\t" },
        { L"A\tB", L"\tA B" },
        { L"A\r\nB", L"\tA  B" },
        { L"\rLINE\n", L"\t LINE " },
        { L"\t\t", L"\t  " },
        { L"L\u00C9MAN \u6771\u4EAC", L"\tL\u00C9MAN \u6771\u4EAC" },   /* any other unit as it is */
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE("cell '" + Narrow(c.cell) + "'");
        Room room(64);
        ASSERT_EQ(AddClipCell(&room.clip, L"FIRST", 1), 1);
        EXPECT_EQ(AddClipCell(&room.clip, c.cell, 0), 1);
        EXPECT_EQ(room.Text(), std::wstring(L"FIRST") + c.added);
        room.ExpectGuardsAndNul();
    }
}

TEST(ClipText, LinesEndInCrLfAndThePriceLosesItsPadding)
{
    Room room(128);
    const wchar_t* header[] = { L"Symbol", L"Name", L"Date", L"Time", L"Price" };
    const wchar_t* row[] = { L"IBM", L"IRONBRIDGE BUSINESS MACH", L"1/2", L"16:01", L"   84.500" };
    for (size_t k = 0; k < 5; k++)
        ASSERT_EQ(AddClipCell(&room.clip, header[k], k == 0), 1);
    ASSERT_EQ(EndClipLine(&room.clip), 1);
    for (size_t k = 0; k < 5; k++)
        ASSERT_EQ(AddClipCell(&room.clip, k == 4 ? PriceWithoutPadding(row[k]) : row[k], k == 0), 1);
    ASSERT_EQ(EndClipLine(&room.clip), 1);
    EXPECT_EQ(room.Text(), L"Symbol\tName\tDate\tTime\tPrice\r\nIBM\tIRONBRIDGE BUSINESS MACH\t1/2\t16:01\t84.500\r\n");
    room.ExpectGuardsAndNul();

    struct PriceCase {
        const wchar_t* shown;
        const wchar_t* copied;
    };
    const PriceCase prices[] = {
        { L"   84.500", L"84.500" },
        { L"-16384.000", L"-16384.000" },            /* a price never read, which fills its width */
        { L"1234567890123.000", L"1234567890123.000" },
        { L"    -0.125", L"-0.125" },
        { L"", L"" },
        { L"   ", L"" },
    };
    for (const PriceCase& p : prices)
        EXPECT_EQ(std::wstring(PriceWithoutPadding(p.shown)), p.copied) << "price '" << Narrow(p.shown) << "'";
}

TEST(ClipText, WritesStopAtTheRoomAndStayTerminated)
{
    Room cell(6);   /* five units and the NUL */
    EXPECT_EQ(AddClipCell(&cell.clip, L"ABC", 1), 1);
    EXPECT_EQ(AddClipCell(&cell.clip, L"DEF", 0), 0);
    EXPECT_EQ(cell.Text(), L"ABC\tD");
    cell.ExpectGuardsAndNul();
    EXPECT_EQ(AddClipCell(&cell.clip, L"G", 0), 0) << "not even the tab fits";
    EXPECT_EQ(cell.Text(), L"ABC\tD");

    Room end(4);    /* the cell, one more unit, the NUL: CR LF does not fit */
    ASSERT_EQ(AddClipCell(&end.clip, L"AB", 1), 1);
    EXPECT_EQ(EndClipLine(&end.clip), 0);
    EXPECT_EQ(end.Text(), L"AB") << "half a line end appended";
    end.ExpectGuardsAndNul();

    Room none(1);   /* the NUL alone */
    EXPECT_EQ(AddClipCell(&none.clip, L"A", 1), 0);
    EXPECT_EQ(AddClipCell(&none.clip, L"", 1), 1) << "an empty first cell needs no room";
    EXPECT_EQ(EndClipLine(&none.clip), 0);
    EXPECT_EQ(none.Text(), L"");
    none.ExpectGuardsAndNul();
}

/* Lines of the longest cells fill a text of the size given exactly. */
TEST(ClipText, SizeHoldsTheLongestLinesExactly)
{
    const size_t lines = 3, cells = 5, cellMax = 29;
    size_t bytes = 0;
    ASSERT_EQ(ClipTextBytes(lines, cells, cellMax, &bytes), 1);

    Room room(bytes / sizeof(wchar_t));
    const std::wstring longest(cellMax, L'W');
    for (size_t line = 0; line < lines; line++) {
        for (size_t k = 0; k < cells; k++)
            ASSERT_EQ(AddClipCell(&room.clip, longest.c_str(), k == 0), 1) << "line " << line << ", cell " << k;
        ASSERT_EQ(EndClipLine(&room.clip), 1) << "line " << line;
    }
    EXPECT_EQ(room.clip.length, room.clip.size - 1) << "room left over";
    room.ExpectGuardsAndNul();

    ASSERT_EQ(ClipTextBytes(0, cells, cellMax, &bytes), 1);
    EXPECT_EQ(bytes, sizeof(wchar_t)) << "no lines: the NUL alone";
}

TEST(ClipText, SizeRefusesWhatASizeTCannotCount)
{
    const size_t units = SIZE_MAX / sizeof(wchar_t);   /* all a size_t of bytes counts */
    const size_t line = 5 * 29 + 4 + 2;
    const size_t most = (units - 1) / line;            /* the most lines of five 29-unit cells */
    struct SizeCase {
        size_t lines, cells, cellMax;
        size_t units;   /* what the text takes; 0: refused */
    };
    const SizeCase cases[] = {
        { most, 5, 29, most * line + 1 },
        { most + 1, 5, 29, 0 },
        { SIZE_MAX, 5, 29, 0 },
        { 1, 5, SIZE_MAX, 0 },
        { 1, 5, (units - 4 - 2) / 5, (units - 4 - 2) / 5 * 5 + 4 + 2 + 1 },
        { 1, 5, (units - 4 - 2) / 5 + 1, 0 },
        { 1, SIZE_MAX, 1, 0 },
        { 1, units - 2, 0, units },   /* its tabs and CR LF leave the NUL the last unit */
        { 1, units - 1, 0, 0 },       /* ... and here no unit for it */
        { 1, 0, 29, 0 },
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.lines) + " lines of " + std::to_string(c.cells) + " cells of " +
                     std::to_string(c.cellMax) + " units");
        size_t bytes = 12345;
        EXPECT_EQ(ClipTextBytes(c.lines, c.cells, c.cellMax, &bytes), c.units != 0 ? 1 : 0);
        EXPECT_EQ(bytes, c.units != 0 ? c.units * sizeof(wchar_t) : 12345u);
    }
}

}  // namespace
