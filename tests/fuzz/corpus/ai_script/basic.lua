-- The enemy pilots of the built-in missions. Each function runs once per game step for its enemy; the
-- standing patterns it sets go on from step to step until it changes them.

AIFunction.Guard = "Guard"
AIFunction.Patrol = "Patrol"
AIFunction.Hunter = "Hunter"
AIFunction.Turret = "Turret"

-- Holds its place and fires at the closest player that comes near.
function Guard(me)
	if Mission.IsFirstScriptCall() then
		AI.SetViewableDistance(40)
		AI.HaltMyMovement()
	end
	AI.AttackCharacter(Mission.GetClosestPlayer())
end

-- Flies to and fro between where it started and where it was sent, firing at players in view.
function Patrol(me)
	if Mission.IsFirstScriptCall() then
		AI.SetMovementSpeed(0.5)
		AI.PatrolMovement()
	end
	AI.AttackCharacter(Mission.GetClosestPlayer())
end

-- Chases a player it picks at random, and picks again now and then.
function Hunter(me)
	if Mission.IsFirstScriptCall() or AI.GetScriptTime() > 8 then
		AI.SetScriptTime(0)
		AI.SetMovementOffset(4)
		local target = Mission.GetRandomPlayer()
		AI.ChaseMovement(target)
		AI.AttackCharacter(target)
	end
end

-- Sweeps its guns to and fro about its heading.
function Turret(me)
	if Mission.IsFirstScriptCall() then
		AI.SetTurningArc(90)
		AI.SetAttackSpeed(0.5)
		AI.AttackSpin()
	end
end
