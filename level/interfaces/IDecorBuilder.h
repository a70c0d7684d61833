#pragma once
// Builds a level's decor from its description under the scene's background object; the decor
// builder implements it.

namespace engine {
class GameObject;
}

namespace game {

class PlayableDescription;

class IDecorBuilder {
public:
    virtual ~IDecorBuilder() = default;
    virtual void BuildDecor(const PlayableDescription& description, engine::GameObject* background,
                            bool parallax) = 0;
};

} // namespace game
