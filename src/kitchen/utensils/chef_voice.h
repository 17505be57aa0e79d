#pragma once

namespace kitchen::chef_voice {

/// Whether a chef's voice is playing now (the voices' channel is busy).
bool IsSpeaking();
/// One of the chef's happy sounds while making the pizza.
void PlayMaking();
/// The chef whose cheese a chef's pizza shows.
int CheeseTheme(int chef);
/// A chef 0..8, among those with dough shapes when asked.
int RandomChef(bool onlyShapes);

}  // namespace kitchen::chef_voice
