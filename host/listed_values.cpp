/*
 * Supplies the number-and-name tables that class rows attach through RowBuilder::listed, which
 * takes its table by value, so a row holds its own copy. Each table is a function-local static,
 * built on the first call, so a class table built during static initialisation can still ask for
 * one. Callers share one const instance, and entries stand in the order a list offers them.
 */
#include "host/listed_values.h"

namespace host::listed {

const ListedValues& mousePointer() {
    // The numbers jump from 15 to 99, so an entry's position is not its value: Custom is 99 but
    // stands at index 16.
    static const ListedValues v = {{0, "Default"},        {1, "Arrow"},         {2, "Cross"},
                                   {3, "I-Beam"},         {4, "Icon"},          {5, "Size"},
                                   {6, "Size NE SW"},     {7, "Size N S"},      {8, "Size NW SE"},
                                   {9, "Size W E"},       {10, "Up Arrow"},     {11, "Hourglass"},
                                   {12, "No Drop"},       {13, "Arrow and Hourglass"},
                                   {14, "Arrow and Question"}, {15, "Size All"}, {99, "Custom"}};
    return v;
}

const ListedValues& borderStyle() {
    static const ListedValues v = {{0, "None"}, {1, "Fixed Single"}};
    return v;
}

const ListedValues& appearance() {
    static const ListedValues v = {{0, "Flat"}, {1, "3D"}};
    return v;
}

const ListedValues& drawMode() {
    // Numbering starts at 1, so value and index differ by one: Copy Pen is 13 at index 12.
    static const ListedValues v = {{1, "Blackness"},     {2, "Not Merge Pen"}, {3, "Mask Not Pen"}, {4, "Not Copy Pen"},
                                   {5, "Mask Pen Not"},  {6, "Invert"},        {7, "Xor Pen"},      {8, "Not Mask Pen"},
                                   {9, "Mask Pen"},      {10, "Not Xor Pen"},  {11, "Nop"},         {12, "Merge Not Pen"},
                                   {13, "Copy Pen"},     {14, "Merge Pen Not"}, {15, "Merge Pen"},  {16, "Whiteness"}};
    return v;
}

const ListedValues& drawStyle() {
    static const ListedValues v = {{0, "Solid"},        {1, "Dash"},        {2, "Dot"},         {3, "Dash-Dot"},
                                   {4, "Dash-Dot-Dot"}, {5, "Transparent"}, {6, "Inside Solid"}};
    return v;
}

const ListedValues& fillStyle() {
    // Names carry different numbers here than in drawStyle: Transparent is 1, there 5.
    static const ListedValues v = {{0, "Solid"},           {1, "Transparent"},       {2, "Horizontal Line"},
                                   {3, "Vertical Line"},   {4, "Upward Diagonal"},   {5, "Downward Diagonal"},
                                   {6, "Cross"},           {7, "Diagonal Cross"}};
    return v;
}

const ListedValues& scaleMode() {
    static const ListedValues v = {{0, "User"},      {1, "Twip"},       {2, "Point"},      {3, "Pixel"},
                                   {4, "Character"}, {5, "Inch"},       {6, "Millimeter"}, {7, "Centimeter"}};
    return v;
}

}  // namespace host::listed
