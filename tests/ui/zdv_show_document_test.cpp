// The document view in a real web view: the fields, the page as the browser lays it out (pictures at
// their natural sizes, markup from the medium shown as text), several views opened and closed one
// after another, and the size a view is given.
#include <array>
#include <optional>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include "support/day_file_writer.h"
#include "support/screenshot.h"
#include "support/medium_writer.h"
#include "support/modal_dialog.h"
#include "support/signed_medium_test.h"
#include "ui/document_view_checks.h"
#include "ui/x11_frames.h"
#include "ui/dialog_results.h"
#include "ui/zdv_show_document.h"
#include "utils/medium_identity.h"

namespace {

const char kNumber[] = "ABC12345678";

class ZDVShowDocumentTest : public SignedMediumTest<24, false> {
protected:
    void SetUp() override {
        SignedMediumTest::SetUp();
        ASSERT_TRUE(wxFileName::Mkdir(MediumFolder() + "/" + kNumber, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        frame_ = new wxFrame(nullptr, wxID_ANY, "rodzic", wxPoint(0, 0), wxSize(900, 800));
        frame_->Show();
    }
    void TearDown() override {
        frame_->Destroy();
        wxTheApp->ProcessIdle();
    }

    wxString MediumFolder() const { return wxString(folder_.Path().string()) + "/medium"; }

    // Writes a day file of a logo picture and three receipts: one with the logo, a bold line, a
    // line with markup, a Code 128 and a QR barcode, and two short ones. Returns their rows.
    std::vector<ZDVStorageDocDesc> WriteReceipts() {
        DayFileWriter day(12);
        day.Header(DocAdministrative, DeviceSeconds(2024, 3, 1, 7), 1);
        const std::int64_t logoAt = day.Offset();
        std::vector<std::string> logo(24, std::string(96, '.'));
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 96; ++x)
                if (y < 2 || y > 21 || x < 2 || x > 93 || (x + y) % 12 < 3) logo[y][x] = '#';
        day.Picture("LOGO", 96, 24, PackPictureRows(logo)).Time(DeviceSeconds(2024, 3, 1, 7));

        std::vector<ZDVStorageDocDesc> rows;
        const auto begin = [&](int number) {
            ZDVStorageDocDesc row;
            row.volumeid = 3;
            row.doctype = DocReceipt;
            row.docnumber = number;
            row.date = wxDateTime(1, wxDateTime::Mar, 2024, 10, number, 30);
            row.filename = wxString(kNumber) + "/0001.day";
            row.offset = static_cast<int>(day.Offset());
            rows.push_back(row);
        };
        const auto end = [&] { rows.back().length = static_cast<int>(day.Offset() - rows.back().offset); };

        BarcodeSpec code128;
        code128.kind = 0;
        code128.data = "PL1234567890";
        BarcodeSpec qr;
        qr.kind = 2;
        qr.data = "https://e-paragon.example/?id=1";
        begin(1);
        day.Header(DocReceipt, DeviceSeconds(2024, 3, 1, 10, 1), 1)
            .Logo("LOGO", static_cast<std::uint32_t>(logoAt))
            .Line(wxString::FromUTF8("   SKLEP SPOŻYWCZY \"POD LIPAMI\""))
            .Line("\x1BW      PARAGON FISKALNY")
            .Line("<script>document.title='x'</script><b>B</b>")
            .Line("SUMA PLN                         12,50")
            .Barcode("KOD", code128)
            .Barcode("QR", qr)
            .Time(DeviceSeconds(2024, 3, 1, 10, 1));
        end();
        for (int number = 2; number <= 3; ++number) {
            begin(number);
            day.Header(DocReceipt, DeviceSeconds(2024, 3, 1, 10, number), number)
                .Line(wxString::Format("PARAGON NR %d", number))
                .Time(DeviceSeconds(2024, 3, 1, 10, number));
            end();
        }
        TestMediumWriter(MediumFolder(), kNumber, *keys_).WriteDayFile("0001.day", day.Bytes());
        return rows;
    }

    wxFrame* frame_ = nullptr;
};

TEST_F(ZDVShowDocumentTest, ShowsAReceiptWithItsLogoAndBarcodes) {
    const std::vector<ZDVStorageDocDesc> rows = WriteReceipts();
    auto* view = new ZDVShowDocument(frame_);
    view->LoadDocument(rows[0], kNumber, "Paragon fiskalny", MediumFolder(), 12);
    EXPECT_EQ(view->GetTitle(), wxString::FromUTF8("Podgląd dokumentu"));
    EXPECT_EQ(view->GetId(), 1110);
    EXPECT_EQ(static_cast<wxTextCtrl*>(view->FindWindow(kIdDocumentDate))->GetValue(), "2024-03-01 10:01");
    EXPECT_EQ(static_cast<wxTextCtrl*>(view->FindWindow(kIdDocumentMedium))->GetValue(), "3");
    EXPECT_EQ(static_cast<wxTextCtrl*>(view->FindWindow(kIdDocumentKind))->GetValue(), "Paragon fiskalny");
    EXPECT_EQ(static_cast<wxTextCtrl*>(view->FindWindow(kIdDocumentUnique))->GetValue(),
              FormatUniqueNumber(kNumber, 12));
    view->RestoreSize(700, 760);
    view->Show();
    ASSERT_TRUE(WaitForPage(*view));

    // Logo, Code 128 and QR; the barcodes at their natural size, the logo at 15 % of the paper.
    const std::string sizes = Evaluate(*view,
        "JSON.stringify(Array.from(document.images).map(function(i) {"
        " return [i.naturalWidth, i.naturalHeight, i.width, i.height]; }))");
    std::vector<std::array<int, 4>> images;
    for (std::size_t at = sizes.find('['); (at = sizes.find('[', at + 1)) != std::string::npos;) {
        std::array<int, 4> image{};
        ASSERT_EQ(std::sscanf(sizes.c_str() + at, "[%d,%d,%d,%d]", &image[0], &image[1], &image[2], &image[3]), 4) << sizes;
        images.push_back(image);
    }
    ASSERT_EQ(images.size(), 3u) << sizes;
    EXPECT_EQ(images[0][0], 96);
    EXPECT_EQ(images[0][1], 24);
    EXPECT_LT(images[0][2], 96) << "the logo is scaled to its share of the column";
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(images[i][2], images[i][0]) << sizes;
        EXPECT_EQ(images[i][3], images[i][1]) << sizes;
    }
    // The medium's markup is text: no script ran, no element was made of it.
    EXPECT_EQ(Evaluate(*view, "document.scripts.length + document.getElementsByTagName('b').length"), "0");
    EXPECT_EQ(Evaluate(*view, "document.title"), "Document Preview");
    EXPECT_EQ(Evaluate(*view, "document.body.textContent.indexOf('<script>') >= 0"), "true");
    EXPECT_EQ(Evaluate(*view, "document.body.textContent.indexOf('PL1234567890') >= 0"), "true");
    EXPECT_EQ(view->GetClientSize(), wxSize(700, 760));
    // The unique-number field holds the 17-digit form whole.
    auto* unique = static_cast<wxTextCtrl*>(view->FindWindow(kIdDocumentUnique));
    EXPECT_GE(unique->GetSize().x, unique->GetSizeFromTextSize(unique->GetTextExtent(unique->GetValue())).x)
        << unique->GetValue();
    EXPECT_TRUE(WaitForPaint(*view));
    SaveScreenshot("ZDVShowDocument.receipt");
    view->Destroy();
}

TEST_F(ZDVShowDocumentTest, OpensDocumentsOneAfterAnotherAndClosesWithZamknij) {
    const std::vector<ZDVStorageDocDesc> rows = WriteReceipts();
    for (int round = 0; round < 2; ++round) {
        for (const ZDVStorageDocDesc& row : rows) {
            SCOPED_TRACE(row.docnumber);
            ZDVShowDocument view(frame_);
            view.LoadDocument(row, kNumber, "Paragon fiskalny", MediumFolder(), 12);
            std::string text;
            EXPECT_EQ(RunModal(view,
                               [&] {
                                   if (WaitForPage(view)) text = Evaluate(view, "document.body.textContent");
                                   if (row.docnumber == 3 && round == 1) {
                                       EXPECT_TRUE(WaitForPaint(view));
                                       SaveScreenshot("ZDVShowDocument.third");
                                   }
                                   Click(view.FindWindow(kIdDocumentClose));
                               }),
                      kDialogAccept);
            const std::string expected = row.docnumber == 1 ? "P\xC2\xA0" "A\xC2\xA0R" : "PARAGON\xC2\xA0NR\xC2\xA0" + std::to_string(row.docnumber);
            EXPECT_NE(text.find(expected), std::string::npos) << text;
        }
    }
}

// A receipt of usual length, 40 printed lines, reads whole in a view opened at its first size, and
// the view stands centred on its owner inside the work area (read from the X server; ctest runs
// this under a window manager as well).
TEST_F(ZDVShowDocumentTest, AReceiptOfFortyLinesShowsWholeCentredOnItsOwner) {
    DayFileWriter day(12);
    ZDVStorageDocDesc row;
    row.volumeid = 3;
    row.doctype = DocReceipt;
    row.docnumber = 1;
    row.date = wxDateTime(1, wxDateTime::Mar, 2024, 10, 1, 30);
    row.filename = wxString(kNumber) + "/0001.day";
    row.offset = static_cast<int>(day.Offset());
    day.Header(DocReceipt, DeviceSeconds(2024, 3, 1, 10, 1), 1);
    for (int line = 1; line <= 40; ++line) day.Line(wxString::Format("LINIA %02d                      %2d,00 A", line, line));
    day.Time(DeviceSeconds(2024, 3, 1, 10, 1));
    row.length = static_cast<int>(day.Offset() - row.offset);
    TestMediumWriter(MediumFolder(), kNumber, *keys_).WriteDayFile("0001.day", day.Bytes());

    ZDVShowDocument view(frame_);
    view.LoadDocument(row, kNumber, "Paragon fiskalny", MediumFolder(), 12);
    RunModal(view, [&] {
        ASSERT_TRUE(WaitForPage(view));
        EXPECT_EQ(Evaluate(view, "document.body.textContent.indexOf('LINIA\u00a040') >= 0"), "true");
        const std::string heights = Evaluate(view, "document.documentElement.scrollHeight + ' in ' + window.innerHeight");
        EXPECT_EQ(Evaluate(view, "document.documentElement.scrollHeight <= window.innerHeight"), "true") << heights;
        std::optional<wxRect> owner;
        std::string seen;
        EXPECT_TRUE(WaitUntil([&] {
            wxTheApp->Yield(true);
            owner = ShownFrameRect(frame_->GetTitle());
            return owner && ShownCentredOn(view.GetTitle(), *owner, seen);
        })) << seen;
        EXPECT_TRUE(WaitForPaint(view));
        SaveScreenshot("ZDVShowDocument.forty-lines");
        Click(view.FindWindow(kIdDocumentClose));
    });
}

TEST_F(ZDVShowDocumentTest, ADayFileOutsideTheMediumShowsTheReadError) {
    std::vector<ZDVStorageDocDesc> rows = WriteReceipts();
    ASSERT_TRUE(wxCopyFile(MediumFolder() + "/" + kNumber + "/0001.day", wxString(folder_.Path().string()) + "/x.day"));
    rows[1].filename = "../x.day";
    auto* view = new ZDVShowDocument(frame_);
    view->LoadDocument(rows[1], kNumber, "Paragon fiskalny", MediumFolder(), 12);
    view->Show();
    ASSERT_TRUE(WaitForPage(*view));
    EXPECT_EQ(Evaluate(*view, "document.body.textContent.trim()"), "B\xC5\x82\xC4\x85" "d pobierania danych. Kod: 1005");
    EXPECT_EQ(Evaluate(*view, "document.getElementsByTagName('p').length"), "1");
    EXPECT_TRUE(WaitForPaint(*view));
    SaveScreenshot("ZDVShowDocument.error");
    view->Destroy();
}

}  // namespace
