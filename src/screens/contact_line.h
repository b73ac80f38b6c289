#pragma once
// The contact line that the shop, the settings and the help show: the customer-service
// telephone (label 37 after the word of label 60), the player group (7 after 61) and the
// official website (62), with the numbers kept in the data manager.

class DataManager;
class ZVUILayer;

// Fills the contact labels of `layer` in the current language. Missing labels are skipped; a
// number never starts inside the word before it, whose length differs between languages, and
// every text stays inside the line's box (node 63) where the layout has one.
void fillContactLine(ZVUILayer* layer, const DataManager& data);
