/*
 * Builds, once, the table of nodes that the code looks for in each layout file. makeLayouts lists
 * the screens one after another; withLives and withContactLine append groups of nodes that several
 * screens share, and the round screen adds a run of tags in a loop. GameLayouts keeps the finished
 * table for the whole run, and FindGameLayout searches it by file name. Tags have meaning only
 * within one file: the same number is a different node, often of another kind, on another screen.
 * A new entry must therefore be checked against its own list and the group appended to it.
 */
#include "ui/layout/game_layouts.h"

namespace {

// These numbers are compared directly with the kind of a data node, so they must stay equal to
// ZVUIFileDataKind. 0 can stand for any kind because no element read from a file gets kind 0.
constexpr int kAny = 0;
constexpr int kSprite = 1;
constexpr int kButton = 2;
constexpr int kLabel = 3;
constexpr int kLayer = 8;

// Shared by the item and contest pages: five hearts, the countdown and the buy button.
std::vector<GameLayoutNode> withLives(std::vector<GameLayoutNode> nodes) {
  // A page that uses this group must leave tags 4, 8, 10, 11, 13, 15 and 17 free. A tag lookup
  // returns only the first match, so a clash would test one node against two entries. The settings
  // list, for example, uses 4, 8, 10 and 17 for other things and could not take the hearts.
  const GameLayoutNode lives[] = {{4, kSprite, "heart 1"},   {8, kSprite, "heart 2"},
                                  {11, kSprite, "heart 3"},  {13, kSprite, "heart 4"},
                                  {15, kSprite, "heart 5"},  {17, kLabel, "next life"},
                                  {10, kButton, "buy lives"}};
  nodes.insert(nodes.end(), std::begin(lives), std::end(lives));
  // The list came in by value, so the caller's braces are extended here and handed on without
  // touching any shared list.
  return nodes;
}

std::vector<GameLayoutNode> withContactLine(std::vector<GameLayoutNode> nodes) {
  // Reserves tags 7, 37, 60, 61 and 62 on the pages that use it. The contest page could not take
  // this group, since its tag 7 is the button with the player's own photo.
  const GameLayoutNode contact[] = {{60, kLabel, "word customer service"},
                                    {37, kLabel, "telephone number"},
                                    {61, kLabel, "word player"},
                                    {7, kLabel, "player group number"},
                                    {62, kLabel, "word official website"}};
  nodes.insert(nodes.end(), std::begin(contact), std::end(contact));
  return nodes;
}

std::vector<GameLayout> makeLayouts() {
  std::vector<GameLayout> layouts;
  // Each of the three columns needs seven nodes: button, name, currency, price, marker, icon and
  // chosen mark. Their tags follow no common step: column 0 has 18, 63, 64, 65, 66, 9, 21; column
  // 1 has 16, 29, 30, 31, 32, 33, 44; column 2 has 34, 38, 39, 40, 41, 42, 45. A column's tag
  // can't be computed from its neighbour's, so look it up here.
  layouts.push_back({"XuanZheDaoJu.zvui", "item selection page",
                     withLives({{19, kLabel, "title"},
                                {24, kLabel, "cost caption"},
                                {22, kLabel, "start text"},
                                {27, kLabel, "start text"},
                                {2, kLabel, "gold cost"},
                                {6, kLabel, "diamond cost"},
                                {25, kLabel, "carried items word"},
                                {23, kLabel, "chosen / slots"},
                                {1, kAny, "list frame"},
                                {7, kAny, "list footer"},
                                {14, kAny, "row template"},
                                {92, kAny, "description background (row bottom)"},
                                {20, kLabel, "description"},
                                {18, kButton, "column 0 button (row top)"},
                                {16, kButton, "column 1 button"},
                                {34, kButton, "column 2 button"},
                                {63, kLabel, "column 0 name"},
                                {29, kLabel, "column 1 name"},
                                {38, kLabel, "column 2 name"},
                                {64, kSprite, "column 0 currency"},
                                {30, kSprite, "column 1 currency"},
                                {39, kSprite, "column 2 currency"},
                                {65, kLabel, "column 0 price"},
                                {31, kLabel, "column 1 price"},
                                {40, kLabel, "column 2 price"},
                                {66, kAny, "column 0 marker"},
                                {32, kAny, "column 1 marker"},
                                {41, kAny, "column 2 marker"},
                                {9, kSprite, "column 0 icon"},
                                {33, kSprite, "column 1 icon"},
                                {42, kSprite, "column 2 icon"},
                                {21, kAny, "column 0 chosen mark"},
                                {44, kAny, "column 1 chosen mark"},
                                {45, kAny, "column 2 chosen mark"},
                                {26, kButton, "buy item slots"},
                                {52, kButton, "start"},
                                {56, kButton, "settings"},
                                {59, kButton, "help"}})});
  // Tag 0 is an ordinary tag; only -1 means none. Tags 16 and 0 share one role text and both must
  // exist, so in a problem line only the number tells them apart.
  layouts.push_back({"XiTongSheZhi.zvui", "settings",
                     withContactLine({{19, kLabel, "title"},
                                      {17, kLabel, "word sound"},
                                      {4, kSprite, "volume bar"},
                                      {5, kAny, "volume knob"},
                                      {18, kLabel, "word language"},
                                      {6, kButton, "language"},
                                      {20, kLabel, "word notifications"},
                                      {10, kButton, "notifications"},
                                      {21, kLabel, "word version"},
                                      {8, kLabel, "version"},
                                      {16, kLabel, "word new version"},
                                      {0, kLabel, "word new version"},
                                      {13, kButton, "new version"},
                                      {3, kButton, "close"}})});
  // The label with tag 20 serves two uses, the first rule line and the line of an empty inbox, so
  // changing it in the file affects both. Tags 10, 11 and 12 are the parts of a mail row, whose
  // template is tag 0.
  layouts.push_back({"YouXiBangZhu.zvui",
                     "help and inbox",
                     {{19, kLabel, "title"},
                      {3, kButton, "close"},
                      {1, kAny, "list area"},
                      {0, kAny, "mail row template"},
                      {20, kLabel, "rule line 1 (the empty inbox's line)"},
                      {21, kLabel, "rule line 2"},
                      {22, kLabel, "rule line 3"},
                      {23, kLabel, "rule line 4"},
                      {24, kLabel, "rule line 5"},
                      {25, kLabel, "confirm text"},
                      {10, kSprite, "mail row icon"},
                      {11, kLabel, "mail row title"},
                      {12, kLabel, "mail row amount and date"},
                      {52, kButton, "confirm"}}});
  // The player's own row and the template row have separate tags for similar parts, and the kinds
  // may differ: the own photo is button 7, while a row's photo is sprite 20. With the seven nodes
  // of withLives this list holds 33 entries, all with different tags.
  layouts.push_back({"XianShiBiSai.zvui", "contest page",
                     withLives({{19, kLabel, "title"},
                                {24, kLabel, "play text"},
                                {39, kLabel, "play text"},
                                {26, kLabel, "reward game word"},
                                {27, kLabel, "time left word"},
                                {29, kLabel, "time left"},
                                {33, kLabel, "rewards word"},
                                {34, kLabel, "first place diamonds"},
                                {35, kLabel, "second place diamonds"},
                                {36, kLabel, "third place diamonds"},
                                {6, kLabel, "own ranking"},
                                {7, kButton, "own photo"},
                                {21, kLabel, "own nickname"},
                                {9, kLabel, "own score"},
                                {0, kAny, "row template"},
                                {1, kAny, "list frame"},
                                {12, kAny, "list bottom (own row)"},
                                {5, kAny, "list top"},
                                {2, kSprite, "row medal"},
                                {28, kLabel, "row ranking"},
                                {20, kSprite, "row photo"},
                                {22, kLabel, "row nickname"},
                                {25, kAny, "row score place"},
                                {52, kButton, "play"},
                                {56, kButton, "share"},
                                {59, kButton, "inbox"}})});
  // Row parts 10, 11 and 12 have the same kinds as in the inbox above, sprite, label and label,
  // but here the row also has a button, tag 13.
  layouts.push_back({"TuiJian.zvui",
                     "recommended apps page",
                     {{19, kLabel, "title"},
                      {1, kAny, "list area"},
                      {0, kAny, "row template"},
                      {10, kSprite, "row app icon"},
                      {11, kLabel, "row app name"},
                      {12, kLabel, "row description"},
                      {13, kButton, "row download"},
                      {52, kButton, "refresh"},
                      {20, kLabel, "caption"},
                      {24, kLabel, "refresh text"}}});
  // Tag 12 is a button here, though it is a label in the inbox and the recommended apps rows; row
  // code can't be carried from one page to another by tag alone.
  layouts.push_back({"GouMaiJinBi.zvui", "shop",
                     withContactLine({{0, kAny, "row template"},
                                      {1, kAny, "list area"},
                                      {3, kButton, "close"},
                                      {19, kLabel, "title"},
                                      {10, kSprite, "row offer icon"},
                                      {11, kLabel, "row quantity"},
                                      {2, kSprite, "row price icon"},
                                      {16, kLabel, "row price"},
                                      {15, kLabel, "row buy text"},
                                      {12, kButton, "row buy"}})});
  // Kept in a named vector because the loop below still adds to it. The seven lamps are not one
  // run of tags: after 3 to 7 come 34 and 35, so a loop over 3 to 9 would reach the pause button
  // and the pause panel instead. The continue, restart and main menu texts each have two labels
  // beside their button.
  std::vector<GameLayoutNode> round = {{3, kSprite, "chain lamp 1"},
                                       {4, kSprite, "chain lamp 2"},
                                       {5, kSprite, "chain lamp 3"},
                                       {6, kSprite, "chain lamp 4"},
                                       {7, kSprite, "chain lamp 5"},
                                       {34, kSprite, "chain lamp 6"},
                                       {35, kSprite, "chain lamp 7"},
                                       {11, kLabel, "score"},
                                       {13, kSprite, "time bar"},
                                       {29, kLabel, "time"},
                                       {8, kButton, "pause"},
                                       {9, kAny, "pause panel"},
                                       {14, kAny, "board"},
                                       {41, kLabel, "pause title"},
                                       {32, kLabel, "continue text"},
                                       {38, kLabel, "continue text"},
                                       {36, kLabel, "restart text"},
                                       {39, kLabel, "restart text"},
                                       {40, kLabel, "main menu text"},
                                       {42, kLabel, "main menu text"},
                                       {10, kButton, "continue"},
                                       {33, kButton, "restart"},
                                       {37, kButton, "main menu"}};
  // Adds 14 sprites, tags 15 to 28 inclusive. The hand-written entries stop at 14 below the run
  // and go on at 29 above it, so nothing is listed twice; a new node of this screen must stay out
  // of that range.
  for (int tag = 15; tag <= 28; ++tag) round.push_back({tag, kSprite, "cell template"});
  layouts.push_back({"YouXiZhong.zvui", "round", round});
  // Tag 19, the title label in the first six layouts, is the diamonds gained here. Entries with
  // kAny, such as the frame and the score number place, only have to exist; the sprite and label
  // entries must also match in kind.
  layouts.push_back({"YouXiJieShu.zvui",
                     "round results",
                     {{0, kAny, "frame (star bursts start above it)"},
                      {3, kSprite, "background ray"},
                      {4, kSprite, "pulsing decoration"},
                      {5, kSprite, "pulsing decoration"},
                      {6, kSprite, "mascot"},
                      {7, kSprite, "level bonus badge"},
                      {8, kSprite, "new record badge"},
                      {9, kAny, "new record sparkle"},
                      {10, kAny, "score number place"},
                      {11, kLabel, "best ever word"},
                      {12, kLabel, "best score"},
                      {13, kAny, "experience and gold row"},
                      {15, kLabel, "gold gained"},
                      {16, kLabel, "play again text"},
                      {24, kLabel, "play again text"},
                      {18, kAny, "diamond row"},
                      {19, kLabel, "diamonds gained"},
                      {20, kLabel, "experience gained"},
                      {21, kLabel, "level bonus word"},
                      {22, kLabel, "level bonus"},
                      {52, kButton, "to the item page"},
                      {59, kButton, "to the contest page"}}});
  // The title is tag 5 here and not 19. The hidden node is still required: the check looks at tag
  // and kind, not at whether a node is visible.
  layouts.push_back({"DengRuNiChen.zvui",
                     "nickname entry",
                     {{0, kSprite, "frame"},
                      {1, kSprite, "input box"},
                      {3, kAny, "hidden node"},
                      {5, kLabel, "title"},
                      {4, kLabel, "confirm text"},
                      {7, kLabel, "confirm text"},
                      {2, kButton, "confirm"}}});
  // Diamonds and gold have two labels each, 3 with 7 and 9 with 48, and all four must be in the
  // file. Tag 3, a close button on several other pages, is one of these labels.
  layouts.push_back({"DanDuAnNiu.zvui",
                     "top bar",
                     {{3, kLabel, "diamonds"},
                      {7, kLabel, "diamonds"},
                      {9, kLabel, "gold"},
                      {48, kLabel, "gold"},
                      {33, kLabel, "level"},
                      {51, kLabel, "experience percentage"},
                      {50, kSprite, "experience bar"},
                      {2, kButton, "shop on diamonds"},
                      {43, kButton, "shop on gold"},
                      {5, kAny, "diamond icon"},
                      {46, kAny, "gold icon"},
                      {49, kAny, "level icon"}}});
  return layouts;
}

}  // namespace

const std::vector<GameLayout>& GameLayouts() {
  // Built on the first call and never changed after it. The references and pointers handed out,
  // such as those kept in GameLayoutFile, therefore stay valid while the program runs.
  static const std::vector<GameLayout> layouts = makeLayouts();
  return layouts;
}

const GameLayout* FindGameLayout(const std::string& file) {
  for (const GameLayout& layout : GameLayouts()) {
    // Compares the text exactly, with case and extension and without a directory: "TuiJian.zvui"
    // is found, while "TuiJian-hd.zvui" gives null.
    if (file == layout.file) return &layout;
  }
  return nullptr;
}
