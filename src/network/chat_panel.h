// The chat entry at the bottom of every screen during a session, and the log above it.
#pragma once

namespace maravel {

class CControl;

// Creates the controls, for the present screen height, in the Tab ring that is being built.
void LayoutChatPanel();
void FreeChatPanel();

// Gives the keyboard back. An entry that vanished with its session would otherwise keep it.
void LeaveChatLine();

// Both do nothing outside a session. True means that the frame's input is used up.
bool ProcessChatInput();
// Over `screen`, but clear of its windows.
void DrawChatLog(const CControl& screen);

}  // namespace maravel
