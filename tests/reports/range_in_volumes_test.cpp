// The range of a list filter against the stored media: no overlap stops, partial media and ranges
// beyond the media are put to the user, whose answers move the range or mark the data incomplete.
#include "reports/range_in_volumes.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "medium/result_code.h"
#include "medium/storage.h"
#include "support/recording_report_host.h"
#include "support/temporary_folder.h"

namespace {

// Unique number under which SetUp registers both media; every check in this fixture queries it.
const wxString kNumber = "RANGE1";

// Month is given 1-based and turned into wxDateTime's 0-based Month, so Day(2024, 3, 5) is 5 March
// 2024.
wxDateTime Day(int year, int month, int day) { return wxDateTime(day, static_cast<wxDateTime::Month>(month - 1), year); }

// Each test starts in a fresh current folder with the same two media registered, so what one test
// registers or renames cannot reach another.
class RangeInVolumesTest : public ::testing::Test {
protected:
    // February and reports 32-59 fall between the two media, which is the gap
    // NoMediumInTheRangeStops relies on.
    void SetUp() override {
        // Medium 1: January, reports 1-31, loaded; medium 2: March, reports 60-90, partial.
        Register(1, Day(2024, 1, 1), Day(2024, 1, 31), 1, 31, CacheLoaded);
        Register(2, Day(2024, 3, 1), Day(2024, 3, 31), 60, 90, CachePartial);
    }
    static void Register(int volumeid, wxDateTime from, wxDateTime to, int numfrom, int numto, int cached) {
        ZDVStorageVolDesc volume;
        volume.uniqnum = kNumber;
        volume.volumeid = volumeid;
        volume.datefrom = from;
        volume.dateto = to;
        volume.numfrom = numfrom;
        volume.numto = numto;
        volume.iscached = cached;
        ASSERT_EQ(ZDVStorage::AddVolumeToIndex(volume), ResultOk);
    }
    // The true, false pair asks for the date range only, and the number outputs are thrown away;
    // the verdict goes to complete_ and every question to host_.
    bool CheckDates(wxDateTime& first, wxDateTime& last) {
        int firstNumber = 0, lastNumber = 0;
        return CheckRangeInVolumes(kNumber, first, last, firstNumber, lastNumber, true, false, complete_, host_);
    }
    // Mirror of CheckDates: the false, true pair checks report numbers, and the date outputs are
    // thrown away.
    bool CheckNumbers(int& first, int& last) {
        wxDateTime firstDate, lastDate;
        return CheckRangeInVolumes(kNumber, firstDate, lastDate, first, last, false, true, complete_, host_);
    }
    // Messages in the order they were shown, so a test can compare the whole sequence of
    // questions.
    std::vector<wxString> Asked() const {
        std::vector<wxString> asked;
        for (const auto& shown : host_.shown) asked.push_back(shown.message);
        return asked;
    }

    TemporaryCurrentFolder folder_;
    RecordingReportHost host_;
    // Overwritten by each check, so a test reads the value left by its latest call.
    bool complete_ = false;
};

// January 5-20 lies wholly inside the loaded medium 1, so there is no question, no change to the
// range, and the data counts as complete.
TEST_F(RangeInVolumesTest, ARangeInsideLoadedMediaPassesAsItIs) {
    wxDateTime first = Day(2024, 1, 5), last = Day(2024, 1, 20);
    EXPECT_TRUE(CheckDates(first, last));
    EXPECT_TRUE(complete_);
    EXPECT_TRUE(host_.shown.empty());
    EXPECT_EQ(first, Day(2024, 1, 5));
    EXPECT_EQ(last, Day(2024, 1, 20));
}

// 5-6 March lies in the partial medium 2: the first call gets No and refuses, and the second gets
// Yes and goes on, with the data marked incomplete.
TEST_F(RangeInVolumesTest, PartialMediaAreAcceptedOnlyWithConsent) {
    wxDateTime first = Day(2024, 3, 5), last = Day(2024, 3, 6);
    EXPECT_FALSE(CheckDates(first, last));  // no answer counts as No
    host_.answers = {true};
    EXPECT_TRUE(CheckDates(first, last));
    EXPECT_FALSE(complete_);
    EXPECT_EQ(Asked()[0], wxString::FromUTF8(
        "Wskazany zakres dat zawiera conajmniej jeden niekompletny nośnik danych. Czy kontynuować?"));
}

// 1 December comes before medium 1's 1 January, and the Yes answer moves the start to 1 January;
// the end lies inside the medium, so nothing else is asked.
TEST_F(RangeInVolumesTest, ARangeBeyondTheMediaIsMovedToThemOrMarkedIncomplete) {
    wxDateTime first = Day(2023, 12, 1), last = Day(2024, 1, 10);
    host_.answers = {true};
    EXPECT_TRUE(CheckDates(first, last));
    EXPECT_TRUE(complete_);
    EXPECT_EQ(first, Day(2024, 1, 1));
    EXPECT_EQ(Asked(), std::vector<wxString>({wxString::FromUTF8(
        "Zakres dat ma początek wcześniejszy niż dostępne nośniki danych. Czy zmodyfikować datę początku?")}));

    // Cleared so that Asked() indexes only the questions of the second check.
    host_.shown.clear();
    first = Day(2024, 1, 10), last = Day(2024, 5, 1);
    host_.answers = {true, false};  // the partial medium 2 lies in the range
    EXPECT_TRUE(CheckDates(first, last));
    EXPECT_FALSE(complete_);
    EXPECT_EQ(last, Day(2024, 5, 1));
    ASSERT_EQ(host_.shown.size(), 2u);
    EXPECT_EQ(Asked()[1], wxString::FromUTF8(
        "Zakres dat ma koniec późniejszy niż dostępne nośniki danych. Czy zmodyfikować datę końcową?"));
}

// February has no medium, and reports 100-120 lie beyond both 1-31 and 60-90; each check shows one
// error, with no question, and fails.
TEST_F(RangeInVolumesTest, NoMediumInTheRangeStops) {
    wxDateTime first = Day(2024, 2, 5), last = Day(2024, 2, 20);
    EXPECT_FALSE(CheckDates(first, last));
    int firstNumber = 100, lastNumber = 120;
    EXPECT_FALSE(CheckNumbers(firstNumber, lastNumber));
    EXPECT_EQ(Asked(), std::vector<wxString>({wxString::FromUTF8("Brak nośników danych zawierających podany zakres dat."),
                                              wxString::FromUTF8("Brak nośników danych zawierających podany zakres numerów raportów.")}));
    EXPECT_EQ(host_.shown[0].style, wxOK | wxICON_ERROR);
}

// Report 0 comes before medium 1's first report, 1, and the Yes answer moves the start there; 10
// stays because it lies inside the medium.
TEST_F(RangeInVolumesTest, NumbersAreMovedToTheMediaToo) {
    int first = 0, last = 10;
    host_.answers = {true};
    EXPECT_TRUE(CheckNumbers(first, last));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 10);
    EXPECT_TRUE(complete_);
}

// With the "cache" folder renamed the register cannot be read, so the check fails and the message
// carries the storage result code.
TEST_F(RangeInVolumesTest, AnUnreadableRegisterStops) {
    std::filesystem::rename("cache", "moved");
    wxDateTime first = Day(2024, 1, 5), last = Day(2024, 1, 20);
    EXPECT_FALSE(CheckDates(first, last));
    EXPECT_EQ(Asked(), std::vector<wxString>({wxString::FromUTF8("Błąd pamięci cache - kod: 1002")}));
}

}  // namespace
