#pragma once
// The game on a phone, as SDL_main runs it on SDL's thread: one full-screen window at the
// device's size (the resolution profile follows from it), drawn by SDL's OpenGL ES 2 renderer
// (its OpenGL one where there is no ES 2), the SDL backend for pictures, text and sound, the
// host services the Java bridge installed when the library was loaded, the player's files in
// the app's internal storage and the resources read from the APK's assets through SDL's file
// streams. Events, touches and the life cycle go through the hosts' shared SdlEventRouter.
//
// Headless (--headless), it draws offscreen at --size with every frame one animation interval
// long, so a test run repeats exactly.

#include "phone_arguments.h"

// Runs the game until it ends (the exit dialog, the system's quit, --frames); the exit code.
int runPhoneGame(const PhoneArguments& arguments);
