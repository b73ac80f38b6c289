#include "screens/contact_line.h"

#include <algorithm>

#include "data/data_manager.h"
#include "data/language_dictionary.h"
#include "screens/frame_nodes.h"
#include "ui/label_fit.h"
#include "ui/ui_layer.h"

namespace {

constexpr int kTagServiceWord = 60;
constexpr int kTagTelephone = 37;
constexpr int kTagPlayerWord = 61;
constexpr int kTagGroupNumber = 7;
constexpr int kTagWebsite = 62;
constexpr int kTagLineBox = 63;
// The box is the panel's inner area itself: a text keeps a hair's breadth from its edge.
constexpr float kLineBoxRim = 0.03f;

// Places `afterTag` (a left-anchored label) where the layout does, or right of the end of
// `wordTag` where that word is longer; from the layout's place again after a language change.
void keepRightOf(ZVUILayer* layer, int wordTag, int afterTag) {
  constexpr float kGap = 4;
  engine::Node* word = layer->GetNodeByTag(wordTag);
  engine::Node* after = layer->GetNodeByTag(afterTag);
  if (!word || !after) return;
  const float wordEnd = word->getPositionX() + word->getContentSize().width * word->getScaleX();
  after->setPositionX(std::max(layer->GetLayoutPosition(afterTag).x, wordEnd + kGap));
}

}  // namespace

void fillContactLine(ZVUILayer* layer, const DataManager& data) {
  if (!layer) return;
  frame_nodes::setLabel(layer, kTagServiceWord, GC_GetLanguageWord("客服"));
  frame_nodes::setLabel(layer, kTagPlayerWord, GC_GetLanguageWord("玩家"));
  frame_nodes::setLabel(layer, kTagWebsite,
                        GC_GetLanguageWord("官方网站") + " " + data.getOfficialWebsite());
  frame_nodes::setLabel(layer, kTagTelephone, data.getServiceTelephone());
  frame_nodes::setLabel(layer, kTagGroupNumber, data.getPlayerGroupNumber());
  // Words first: where a number starts follows from where its word ends.
  for (int tag : {kTagServiceWord, kTagPlayerWord, kTagWebsite}) {
    label_fit::fitInNode(layer, tag, kTagLineBox, kLineBoxRim, ZVLabelFit::kOneLine);
  }
  keepRightOf(layer, kTagServiceWord, kTagTelephone);
  keepRightOf(layer, kTagPlayerWord, kTagGroupNumber);
  for (int tag : {kTagTelephone, kTagGroupNumber}) {
    label_fit::fitInNode(layer, tag, kTagLineBox, kLineBoxRim, ZVLabelFit::kOneLine);
  }
}
