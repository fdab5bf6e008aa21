/** @file FolianPanelLayout.h
 ** Layout helpers of the inspector and its panels: a column of controls that fill its width,
 ** and laying out a whole tree again after controls came, went or changed their text. **/
#pragma once

#include <cstdint>

class CLxComponent;
class CLxContainer;
class CLxGridLayout;

// Gives `container` a one-column grid whose column takes the spare width; returns the grid.
CLxGridLayout& FolianColumnLayout(CLxContainer& container);
// Adds `child` to a column made by FolianColumnLayout, filling the column's width.
void FolianAddToColumn(CLxContainer& column, CLxComponent* child);
// Places the children of `container` and of every container below it again. A container lays
// itself out only when its bounds change, so a child added to a container that keeps its size,
// or a label given a longer text, needs this.
void FolianLayoutTree(CLxContainer& container);
