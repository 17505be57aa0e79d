#pragma once

#include <string>

// What the window layer needs of the rest of the shell, in one place while those parts land.
namespace ZeluCore::WindowLayer {

std::string DefaultCloseWindowSound();
bool IsApplicationQuitting();
void PlaySound(const std::string& soundName);
bool IsLoadingScreen();
void ShowQuitDialog();
void SlideToScene(const std::string& scene);

}  // namespace ZeluCore::WindowLayer
