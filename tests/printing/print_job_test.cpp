/*
 * Prints diagrams to a printer whose output is PostScript text and checks what arrived: how many
 * pages, the header on them and whether red was drawn. A test sets up the diagram and its options,
 * prints, takes the job and searches its pages. Red serves as a marker: a box is painted red, and
 * the page that sets this colour is the one that shows it. Where printing opens a dialog, the call
 * blocks until the dialog closes, so a timer set up beforehand plays the user from within the
 * dialog's own message loop.
 */
#include "diagrex_shape_library.h"
#include "printing/print_fixture.h"

#include <dlgs.h>

namespace
{
using Texts = std::vector<std::string>;

// The driver shows each character by the name of its glyph.
std::string TextOn(const std::string& page)
{
    // A letter's glyph is named by the letter itself and needs no entry, so "/P glyphshow /one
    // glyphshow" reads as "P1". The digits end at six, as far as the headers here count; a seventh
    // page would read as "seven".
    const std::map<std::string, char> kGlyphs = {
        {"uni00A0", ' '},      {"space", ' '},   {"slash", '/'}, {"colon", ':'}, {"bracketleft", '['},
        {"bracketright", ']'}, {"percent", '%'}, {"one", '1'},   {"two", '2'},   {"three", '3'},
        {"four", '4'},         {"five", '5'},    {"six", '6'}};
    std::string text;
    // The search resumes one past the last hit, or it would find the same one forever.
    for (size_t end = 0; (end = page.find(" glyphshow", end + 1)) != std::string::npos;)
    {
        // The name lies between the last slash before the operator and the space that precedes the
        // operator.
        const size_t start = page.rfind('/', end) + 1;
        const std::string glyph = page.substr(start, end - start);
        text += kGlyphs.contains(glyph) ? std::string(1, kGlyphs.at(glyph)) : glyph;
    }
    return text;
}

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }
bool HasRed(const std::string& page) { return Contains(page, "1.00 0.00 0.00 setrgbcolor"); }

// Plays the user of the next print dialog.
class DialogUser
{
public:
    // The timer already exists when this body runs, but its callback has to wait until the thread
    // dispatches messages, so it cannot come before the action is stored. The object must be
    // created before the call that shows the dialog and must outlive that call.
    explicit DialogUser(std::function<void(HWND dialog)> action) { pending = std::move(action); }
    ~DialogUser()
    {
        KillTimer(nullptr, timer);
        // An action still pending was never used. Taking it out also keeps it from being run on
        // the dialog of a later test.
        EXPECT_FALSE(std::exchange(pending, nullptr)) << "no dialog was shown";
    }

    static void Press(HWND dialog, int button) { SendMessageW(dialog, WM_COMMAND, button, 0); }

private:
    static void CALLBACK LookForDialog(HWND, UINT, UINT_PTR, DWORD)
    {
        // The class #32770 is that of standard dialogs. The action is moved out before it is
        // called, so a tick that arrives while it runs finds nothing pending and does not run it
        // twice.
        if (const HWND dialog = FindWindowW(L"#32770", nullptr); dialog && IsWindowVisible(dialog) && pending)
            std::exchange(pending, nullptr)(dialog);
    }

    // Static because a timer procedure is handed no object. This allows one user at a time.
    static inline std::function<void(HWND)> pending;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, LookForDialog);
};

class Printing : public PrintTest
{
protected:
    // Success is expected even of a print that yields no page: then the job is simply empty.
    FilePrinter::Job Print()
    {
        EXPECT_EQ(diagram->PrintDiagram(), S_OK);
        return printer.TakeJob();
    }

    static Texts TextsOf(const FilePrinter::Job& job)
    {
        Texts texts;
        std::ranges::transform(job.pages, std::back_inserter(texts), TextOn);
        return texts;
    }
};
}  // namespace

TEST_F(Printing, PagesRunRowByRowEachUnderItsHeader)
{
    // The box reaches 1910 by 1210 with its surroundings. Pages of 768 by 968 make that three
    // columns and two rows, and since the box starts beyond 1536 and 968, its red is on the sixth
    // page alone. The box at 800 lies wholly in the second column of the first row.
    FillSixPages();
    RedBox({800, 100, 900, 200});
    options->put_Title(Bstr(L"Plan"));
    const auto job = Print();

    EXPECT_TRUE(Contains(job.head, "%%Title: Plan"));
    EXPECT_EQ(TextsOf(job),
              (Texts{"Plan   Page 1 / 6 [1 : 1]", "Plan   Page 2 / 6 [2 : 1]", "Plan   Page 3 / 6 [3 : 1]",
                     "Plan   Page 4 / 6 [1 : 2]", "Plan   Page 5 / 6 [2 : 2]", "Plan   Page 6 / 6 [3 : 2]"}));
    for (size_t page = 0; page < job.pages.size(); ++page)
        EXPECT_EQ(HasRed(job.pages[page]), page == 1 || page == 5) << page;
    EXPECT_EQ(LeakedGdiObjects([&] { Print(); }), 0);
}

TEST_F(Printing, APlaceholderIsReplacedOnceAndOnlyInWhatPrecedesIt)
{
    RedBox({10, 10, 50, 50});
    // The first %C becomes 1 and the second stays. %P brings in "p%D", whose %D still becomes the
    // title, but the %N within the title is left alone. So %P has to be replaced before %D, and %N
    // before %D too.
    options->put_HeaderFormat(Bstr(L"%C %C %P"));
    options->put_HeaderStrPage(Bstr(L"p%D"));
    options->put_Title(Bstr(L"t%N"));
    EXPECT_EQ(TextsOf(Print()), Texts{"1 %C pt%N"});
}

TEST_F(Printing, EveryEngineAndUnitCutsThePagesAlike)
{
    for (const Rendering& rendering : kRenderings)
    {
        SCOPED_TRACE(rendering.Name());
        StartOver(rendering);
        // The box lies within the fourth of two by two pages, 40 pixels from the page edges it
        // comes near, so rounding to the unit cannot push it across one. In points its left edge
        // is 808 * 0.75 = 606.
        RedBox(rendering.InUnits({kPage.cx + 40, kPage.cy + 40, 2 * kPage.cx - 40, kPage.cy + 100}));
        const auto job = Print();
        ASSERT_EQ(job.pages.size(), 4u);
        for (size_t page = 0; page < 4; ++page)
            EXPECT_EQ(HasRed(job.pages[page]), page == 3) << page;
    }
}

TEST_F(Printing, PaperHeaderAndScaleDecideTheNumberOfPages)
{
    // The measures are in tenths of a millimetre: 1016 is 4 inches, or 384 pixels at 96 to the
    // inch. With the driver not asked, the whole sheet counts as the page.
    const auto customPaper = [&](long width, long length) {
        options->put_PaperSize(pszCustom);
        options->put_PaperWidth(width);
        options->put_PaperLength(length);
        options->put_QueryDriverForPaperSize(VARIANT_FALSE);
    };
    // Each name gives the part of the diagram that one page holds. The content is 910 by 990, so
    // 384 by 504 needs three columns and two rows, hence 6. The steps build on each other and
    // cannot be reordered.
    const struct
    {
        const char* name;
        std::function<void()> change;  // on top of the one before
        size_t pages;
    } steps[] = {
        {"768 by 968", [] {}, 4},
        {"768 by 1008", [&] { options->put_Header(VARIANT_FALSE); }, 2},
        {"384 by 504", [&] { options->put_ScaleFactor(200); }, 6},
        {"384 by 648", [&] { options->put_PaperSize(pszLegal); }, 6},
        {"648 by 384", [&] { options->put_PageOrientation(poLandscape); }, 6},
        {"1296 by 768", [&] { options->put_ScaleFactor(100); }, 2},
        {"1920 by 384", [&] { customPaper(1016, 5080); }, 3},
        {"384 by 1920", [&] { options->put_PageOrientation(poPortrait); }, 3},
        {"no room", [&] { customPaper(1, 1); }, 0},
    };
    RedBox({0, 0, 900, 980});
    for (const auto& step : steps)
    {
        step.change();
        EXPECT_EQ(Print().pages.size(), step.pages) << step.name;
    }
}

// The page is 768 x 968 pixels, and content that ends exactly on its edge needs no page beyond it. A box's content
// reaches 10 beyond its bounds, for its pen of 1 and the selection handles of 9.
TEST_F(Printing, ContentThatFillsItsPagesExactlyTakesNoMore)
{
    const struct
    {
        Point end;  // of the content
        size_t pages;
    } cases[] = {
        {{2 * kPage.cx, kPage.cy}, 2},
        {{2 * kPage.cx + 1, kPage.cy}, 3},
        {{2 * kPage.cx, kPage.cy + 1}, 4},
    };
    for (const auto& [end, pages] : cases)
    {
        diagram->ClearAll();
        // The box ends 10 short of the wanted end, which its surroundings then fill. For an end of
        // 1537 its right edge is at 1527, and the one pixel beyond 1536 costs a third column.
        RedBox({end.x - 110, end.y - 110, end.x - 10, end.y - 10});
        EXPECT_EQ(Print().pages.size(), pages) << end.x << " by " << end.y;
    }
}

TEST_F(Printing, WhatIsHiddenOrNotPrintableTakesNoPage)
{
    // An empty diagram prints successfully without producing any output.
    EXPECT_EQ(diagram->PrintDiagram(), S_OK);
    EXPECT_FALSE(printer.output.Exists());

    Box(10, 10, 50, 50);
    // If they counted, this box would add a second column and the next one a second row. Both also
    // lie partly on the first page, where their red must not appear.
    RedBox({20, 20, 900, 100})->put_Printable(VARIANT_FALSE);
    RedBox({20, 20, 100, 1100})->put_Visible(VARIANT_FALSE);
    const auto job = Print();
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_FALSE(HasRed(job.pages[0]));
}

TEST_F(Printing, PrintOnDevKeepsItsArgumentsAndReportsAMissingPrinter)
{
    RedBox({10, 10, 50, 50});
    EXPECT_EQ(diagram->PrintOnDev(nullptr, Bstr(L"No such printer"), -1, -1, -1, -1, -1, nullptr), S_FALSE);
    EXPECT_FALSE(printer.output.Exists());

    // The flags are VARIANT_BOOL values, so -1 means true. They stay in the options after the
    // call: Shadows, false in fresh options, now reads true, and Frame, true in fresh options,
    // reads false.
    EXPECT_EQ(diagram->PrintOnDev(nullptr, Bstr(FilePrinter::kName), 0, -1, 0, 0, -1, Bstr(L"Bare")), S_OK);
    const auto job = printer.TakeJob();
    ASSERT_EQ(TextsOf(job), Texts{""});
    EXPECT_FALSE(HasRed(job.pages[0]));
    EXPECT_EQ(Get(options, &IPrintOptions::get_Title), L"Bare");
    EXPECT_TRUE(Get(options, &IPrintOptions::get_Images));
    EXPECT_FALSE(Get(options, &IPrintOptions::get_Frame));
    EXPECT_TRUE(Get(options, &IPrintOptions::get_Shadows));
}

TEST_F(Printing, TheDialogChoosesPagesAndCopiesOrCancels)
{
    FillSixPages();
    options->put_HeaderFormat(Bstr(L"%C"));
    // The user lives until the job has been read, so the timer runs throughout the blocking call.
    // With "%C" as the header, the text of a page is just its number.
    const auto printWith = [&](const std::function<void(HWND)>& action) {
        const DialogUser user(action);
        EXPECT_EQ(diagram->PrintChart(-1, -1, -1, -1, 0, nullptr), S_OK);
        return TextsOf(printer.TakeJob());
    };
    // The third radio button selects the page range, without which the two page numbers would not
    // count.
    const auto range = [](UINT from, UINT to, UINT copies, UINT collate = BST_CHECKED) {
        return [=](HWND dialog) {
            SetDlgItemInt(dialog, edt1, from, FALSE);
            SetDlgItemInt(dialog, edt2, to, FALSE);
            SetDlgItemInt(dialog, edt3, copies, FALSE);
            CheckRadioButton(dialog, rad1, rad3, rad3);
            CheckDlgButton(dialog, chx2, collate);
            DialogUser::Press(dialog, IDOK);
        };
    };

    EXPECT_EQ(printWith([](HWND dialog) { DialogUser::Press(dialog, IDCANCEL); }), Texts{});
    EXPECT_EQ(printWith([](HWND dialog) { DialogUser::Press(dialog, IDOK); }).size(), 6u);
    EXPECT_EQ(printWith(range(2, 3, 1)), (Texts{"2", "3"}));
    // A range wholly beyond the six pages prints nothing, while one that only ends beyond them is
    // cut: 5 to 90 gives pages 5 and 6.
    EXPECT_EQ(printWith(range(7, 9, 1)), Texts{});
    EXPECT_EQ(printWith(range(5, 90, 2)), (Texts{"5", "6", "5", "6"}));
    EXPECT_EQ(printWith(range(5, 90, 2, BST_UNCHECKED)), (Texts{"5", "5", "6", "6"}));
}

TEST_F(Printing, AShapeLibraryPrintsItsShapeAtTheScaleOfThePage)
{
    const auto box = RedBox({100, 100, 300, 200});
    box->put_Style(bsLibShape);
    box->SetShape(Bstr(Get(diagram, &IDiagrex::LoadShapeLib, Bstr(L"diamonds.dll"))), 0);
    options->put_ScaleFactor(50);
    options->put_Images(VARIANT_FALSE);
    EXPECT_TRUE(HasRed(Print().pages.at(0)));

    // The library exports a variable, not a function, so its address is cast to the type of the
    // data. It holds the context of the print above.
    const auto& context = *reinterpret_cast<const ShapePrintContext*>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"diamonds.dll"), "lastPrintContext")));
    // Half size on a printer of 300 dots per inch, from a screen of 96: 0.5 * 300 / 96 = 1.5625.
    EXPECT_FLOAT_EQ(context.scaleX, 0.5f * 300 / 96);
    EXPECT_FLOAT_EQ(context.scaleY, 0.5f * 300 / 96);
    EXPECT_TRUE(context.drawInteriors);
    EXPECT_FALSE(context.drawImages);
}

// PostScript cannot mask: the fill shows through the icon only when both reach the printer as one image.
TEST_F(Printing, ATransparentPictureIsSentTogetherWithWhatLiesBehindIt)
{
    PICTDESC description{sizeof description, PICTYPE_ICON};
    description.icon.hicon = LoadIconW(nullptr, IDI_WARNING);
    ComPtr<IPictureDisp> icon;
    // FALSE leaves the icon with the system: a shared icon from LoadIconW must not be destroyed by
    // the picture.
    ThrowIfFailed(OleCreatePictureIndirect(&description, IID_IPictureDisp, FALSE, &icon));
    RedBox({10, 10, 50, 40})->put_Picture(icon.Get());

    const std::string_view boxAtThreeTimesItsSize = "/Width 120\n /Height 90\n";
    EXPECT_FALSE(Contains(Print().pages.at(0), boxAtThreeTimesItsSize));
    options->put_HandleTransparentImages(VARIANT_TRUE);
    EXPECT_TRUE(Contains(Print().pages.at(0), boxAtThreeTimesItsSize));
}

TEST_F(Printing, AJobSurvivesASinkThatChangesEverything)
{
    FillSixPages();
    Box(10, 10, 50, 50)->put_CustomDraw(cdAdditional);
    // The event arrives in the middle of the job, from the box on the first page. A scale of 10
    // percent would fit everything on one page, so six pages show that the job keeps the layout it
    // began with. The empty diagram at the end proves that the handler ran.
    events->On(evCustomDraw, [&](const Event&) {
        options->put_ScaleFactor(10);
        UseEngine(geGdiPlus);
        diagram->ClearAll();
        ReleaseDiagram();
    });
    EXPECT_EQ(Print().pages.size(), 6u);
    EXPECT_FALSE(diagram);
}
