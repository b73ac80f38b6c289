// The shop's faces and rules with numbers, without drawing.
#include "screens/shop_face.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "data/language_dictionary.h"
#include "data/language_source.h"
#include "data/mutable_data.h"
#include "logic/diagnostic_capture.h"
#include "logic/scratch_dir.h"
#include "screens/shop_rules.h"

namespace {

// One offer as a given face shows it, with the two texts expected.
struct FormatCase {
  int face;
  ShopOffer offer;
  const char* quantity;
  const char* price;
};

// A dictionary holding only the item slot word, so each case picks its own wording.
class ShopFaceWords : public ::testing::Test {
 protected:
  // Takes the word through the real parser and encoder and loads it from a file, as a language is
  // loaded in the game. A failed ASSERT leaves only this function, so the calling test goes on
  // after it.
  void useSlotWord(const std::string& word) {
    LanguageFileContent content;
    std::string problem;
    ASSERT_TRUE(parseLanguageSource("道具上限具体条目 = " + word + "\n", content, problem))
        << problem;
    ZVMutableData bytes;
    ASSERT_TRUE(encodeLanguageFile(content, bytes, problem)) << problem;
    const std::string path = dir_.path() + "Words";
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before it is loaded below.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.Get()), bytes.Length());
    GC_ChangeGameLanguageByFile(path);
  }
  ScratchDir dir_;
};

TEST_F(ShopFaceWords, EachFaceFormatsQuantityAndPriceItsOwnWay) {
  useSlotWord("%d item slots");
  // Diamonds are priced in money with two decimals, from the last field of the offer; the other
  // faces take the whole number before it. A number that is no face gives empty texts even for a
  // filled offer.
  const FormatCase cases[] = {
      {ShopFace::kDiamonds, {1, 10, 0, 6.0f}, "x 10", "6.00"},
      {ShopFace::kDiamonds, {6, 1850, 0, 99.5f}, "x 1850", "99.50"},
      {ShopFace::kGold, {101, 5000, 20, 0}, "x 5000", "20"},
      {ShopFace::kLives, {202, 1, 2, 0}, "x 1", "2"},
      {ShopFace::kItemSlots, {301, 4, 30, 0}, "4 item slots", "30"},
      {-20, {1, 10, 5, 6.0f}, "", ""},
  };
  for (const FormatCase& c : cases) {
    const ShopFace face(c.face);
    EXPECT_EQ(face.quantityText(c.offer), c.quantity) << "face " << c.face;
    EXPECT_EQ(face.priceText(c.offer), c.price) << "face " << c.face;
  }
}

TEST_F(ShopFaceWords, ASlotWordThatIsNoNumberFormatIsShownWithTheNumberAfterIt) {
  const ShopFace slots(ShopFace::kItemSlots);
  const ShopOffer offer{301, 5, 30, 0};
  // The %s would make printf read the number as a pointer. The word is therefore shown as it
  // stands, with the 5 put behind it.
  useSlotWord("%s slots %d");
  {
    // The capture ends with this block, so only the message about this word is counted.
    DiagnosticCapture diagnostics;
    EXPECT_EQ(slots.quantityText(offer), "%s slots %d 5");
    EXPECT_EQ(diagnostics.lines().size(), 1u);
  }
  useSlotWord("100%% up to %d");
  // A word that passes the check does go through printf, which turns the doubled percent into one.
  EXPECT_EQ(slots.quantityText(offer), "100% up to 5");
  useSlotWord("slots");
  EXPECT_EQ(slots.quantityText(offer), "slots 5");
}

TEST(ShopFaceTest, FacesNameTheirTitleAndIcons) {
  EXPECT_EQ(ShopFace(15).titleKey(), "购买钻石");
  EXPECT_EQ(ShopFace(15).offerIcon(), "CZ-ZuanShi.png");
  EXPECT_EQ(ShopFace(15).priceIcon(), "QianTuBiao.png");
  EXPECT_EQ(ShopFace(16).titleKey(), "购买金币");
  EXPECT_EQ(ShopFace(16).offerIcon(), "CZ-JinBi.png");
  EXPECT_EQ(ShopFace(17).offerIcon(), "CZ-ShengMing.png");
  EXPECT_EQ(ShopFace(18).titleKey(), "道具使用上限文字");
  EXPECT_EQ(ShopFace(18).offerIcon(), "CZ-DaoJuShangXianTu.png");
  for (int face : {16, 17, 18}) EXPECT_EQ(ShopFace(face).priceIcon(), "CZ-ZuanShi.png");
  // 14 and 19 are the neighbours just outside the valid faces 15 to 18.
  for (int face : {-20, 14, 19}) {
    EXPECT_FALSE(ShopFace(face).isShopFace());
    EXPECT_EQ(ShopFace(face).titleKey(), "");
    EXPECT_EQ(ShopFace(face).priceIcon(), "");
  }
}

TEST(ShopRulesTest, ExactlyThePriceIsEnough) {
  EXPECT_TRUE(ShopRules::diamondsPay(20, 20));
  EXPECT_TRUE(ShopRules::diamondsPay(21, 20));
  EXPECT_FALSE(ShopRules::diamondsPay(19, 20));
  EXPECT_TRUE(ShopRules::diamondsPay(0, 0));
}

// Offers for 4, 5 and 6 slots from a maximum of 3: each purchase opens the next offer, the
// last one included.
TEST(ShopRulesTest, SlotOffersOpenOneAfterAnother) {
  const long long offers[] = {4, 5, 6};
  const int rows = 3;
  int maximum = 3;
  for (int bought = 0; bought < rows; ++bought) {
    for (int row = 0; row < rows; ++row) {
      // An offer is open only if it is one more than the maximum. At 3 only the offer for 4 can be
      // bought, and 5 opens once that has been bought.
      EXPECT_EQ(ShopRules::slotOfferOpen(offers[row], maximum), row == bought)
          << "maximum " << maximum << ", row " << row;
    }
    // Gives the row below the one bought, or -1 after the last, when there is nothing left to
    // open.
    const int opened = ShopRules::slotRowToOpenAfter(bought, rows);
    EXPECT_EQ(opened, bought + 1 < rows ? bought + 1 : -1);
    // The purchase raises the maximum to the number offered, which closes the row bought and opens
    // the next in the following round.
    maximum = static_cast<int>(offers[bought]);
  }
  // An offer for as many slots as the player already has is closed.
  EXPECT_FALSE(ShopRules::slotOfferOpen(6, 6));
  EXPECT_EQ(ShopRules::slotRowToOpenAfter(-1, rows), -1);
}

}  // namespace
