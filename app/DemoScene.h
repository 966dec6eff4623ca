// DemoScene: a small scene that shows the engine's drawing and input at work: a few coloured
// blocks on a board background, a title text, a vertex-coloured star mesh, sparkles, an
// animated star and a block that follows the pointer while it is dragged. The launcher builds
// it when no game scene is wired yet; it needs an open Window and Input installed.
#pragma once

void BuildDemoScene();
