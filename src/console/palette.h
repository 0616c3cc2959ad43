#pragma once

namespace zentharo {

// A foreground on a background, in the PC colour numbers: 0 black, 1 blue, 3 cyan, 7 light grey,
// 9 light blue (blue as a background), 14 yellow, 15 bright white.
struct ColourPair {
  int Foreground = 0;
  int Background = 0;
};

// The colours of the screens, named by the part each one paints.
namespace palette {

inline constexpr ColourPair Screen{0, 3};  // the cyan ground of the menu and calculator screens
inline constexpr ColourPair TitleScreen{1, 3};  // the cyan ground of the title screen
inline constexpr ColourPair Bar{15, 1};         // the top and bottom bars and the prompts on them
inline constexpr ColourPair PanelTitle{15, 1};  // the title over a calculator screen's panel
inline constexpr ColourPair Field{15, 1};       // an input field and the answer typed into it
inline constexpr ColourPair BoxText{15, 1};     // the texts inside the title screen's boxes
inline constexpr ColourPair Notice{15, 1};      // the blue screen of the selection error
inline constexpr ColourPair Panel{0, 7};        // panels, messages, result boxes, table screens
inline constexpr ColourPair Box{14, 9};         // the lines of the double-line boxes
inline constexpr ColourPair Shadow{0, 0};       // the black shadows of the boxes

}  // namespace palette

}  // namespace zentharo
