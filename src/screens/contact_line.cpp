#include "screens/contact_line.h"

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

// Moves `after` (a left-anchored label) right until it starts past the end of `word`.
void keepRightOf(engine::Node* word, engine::Node* after) {
  constexpr float kGap = 4;
  if (!word || !after) return;
  const float wordEnd = word->getPositionX() + word->getContentSize().width * word->getScaleX();
  if (after->getPositionX() < wordEnd + kGap) after->setPositionX(wordEnd + kGap);
}

}  // namespace

void fillContactLine(ZVUILayer* layer, const DataManager& data) {
  if (!layer) return;
  frame_nodes::setLabel(layer, kTagServiceWord, GC_GetLanguageWord("客服"));
  frame_nodes::setLabel(layer, kTagPlayerWord, GC_GetLanguageWord("玩家"));
  frame_nodes::setLabel(layer, kTagWebsite, GC_GetLanguageWord("官方网站") + " " + data.getOfficialWebsite());
  frame_nodes::setLabel(layer, kTagTelephone, data.getServiceTelephone());
  frame_nodes::setLabel(layer, kTagGroupNumber, data.getPlayerGroupNumber());
  // Words first: where a number starts follows from where its word ends.
  for (int tag : {kTagServiceWord, kTagPlayerWord, kTagWebsite}) {
    label_fit::fitInNode(layer, tag, kTagLineBox, kLineBoxRim, ZVLabelFit::kOneLine);
  }
  keepRightOf(layer->GetNodeByTag(kTagServiceWord), layer->GetNodeByTag(kTagTelephone));
  keepRightOf(layer->GetNodeByTag(kTagPlayerWord), layer->GetNodeByTag(kTagGroupNumber));
  for (int tag : {kTagTelephone, kTagGroupNumber}) {
    label_fit::fitInNode(layer, tag, kTagLineBox, kLineBoxRim, ZVLabelFit::kOneLine);
  }
}
